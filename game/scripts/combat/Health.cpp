/*
 * Keeps an object's hit points and shows their changes. Awake fills them from MaxHealth;
 * TakeDamage and Heal then change CurrentHealth first and afterwards launch a number and trigger
 * the flash or flinch. Both share LaunchNumber and its cooldown, so a change can go through
 * without a number. Update runs the cooldowns down and repeats the low-health warning.
 */
#include "game/scripts/combat/Health.h"

#include <cmath>
#include <limits>
#include <string>

#include <rttr/registration>

#include "core/Color.h"
#include "core/Json.h"
#include "core/ObjectPool.h"
#include "core/Random.h"
#include "core/Vector2.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Status.h"
#include "game/scripts/enemies/AI_Base.h"
#include "game/scripts/flow/AnimatedVignette.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"

namespace
{
const OrvelEngine::Color HitFlash(1.0f, 0.0f, 0.0f, 0.5f);
const OrvelEngine::Color HealFlash(0.0f, 1.0f, 0.0f, 0.5f);
const OrvelEngine::Color CriticalColor(1.0f, 0.92f, 0.016f, 1.0f);
const OrvelEngine::Color HealColor(0.0f, 1.0f, 0.0f, 1.0f);
constexpr float DegreesToRadians = 0.017453292f;
constexpr float NumberCooldown = 0.01f;
constexpr float LowHealthRatio = 0.3f;
constexpr float LowHealthFlashInterval = 1.0f;

// The numbers show unless the records hold "ShowFloatingText" as anything but the literal true.
bool NumbersWanted()
{
    using OrvelEngine::Records;
    // Missing records or a missing entry count as consent, so numbers show by default.
    if (Records::instance == nullptr || !JsonHasMember(*Records::instance->data, "ShowFloatingText"))
        return true;
    const rapidjson::Value& shown = JsonGetMember(*Records::instance->data, "ShowFloatingText");
    // IsBool has to come first, because GetBool requires a boolean value; the number 1 or the text
    // "true" therefore hides the numbers.
    return shown.IsBool() && shown.GetBool();
}

// value truncated toward zero; out-of-range and NaN values are held at the int range (NaN as 0).
int Truncated(float value)
{
    // NaN is the one value that differs from itself.
    if (!(value == value))
        return 0;
    // This is the largest float below 2 to the power 31. Converting a float beyond the int range
    // is undefined in C++, so both ends are caught before the cast.
    if (value >= 2147483520.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
} // namespace

Health::Health(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void Health::Reset()
{
    // The field itself starts at 0, which would cancel all damage.
    DamageReductionFactor = 1.0f;
}

stde::shared_ptr<OrvelEngine::Component> Health::Clone(OrvelEngine::GameObject& newOwner)
{
    // The registered fields, then the working state a copy carries too.
    stde::shared_ptr<Health> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (copy)
    {
        // Neither field is registered, so CloneRegistered leaves them out. The copied hit points
        // last only until the copy's own Awake, which refills them.
        copy->CurrentHealth = CurrentHealth;
        copy->Invulnerable = Invulnerable;
    }
    return copy;
}

void Health::Awake()
{
    // MaxHealth must be set before this runs; raising it later does not raise the current hit
    // points.
    CurrentHealth = MaxHealth;
    FloatingTextCooldown = 0.0f;
    LowHealthFlashTimer = 0.0f;
    Script::Awake();
}

bool Health::IsPlayers() const
{
    return !Player::instance.expired() && Player::instance->gameObject == gameObject;
}

OrvelEngine::UI::Text* Health::LaunchNumber(int value, bool unscaled)
{
    // Hits in quick succession share one number, since the cooldown blocks the later ones while
    // their damage still counts. The cooldown runs on scaled time, so at a time scale of 0 no
    // second number appears.
    if (!FloatingText || !NumbersWanted() || !(FloatingTextCooldown < DeadHealth))
        return nullptr;
    // Numbers belong under the level's root; with no live manager there is no level to show them in.
    if (GameManager::instance.expired())
        return nullptr;
    // 90 degrees is straight up, so a spread of 30 gives launch angles from 60 to 120 degrees.
    const float angle = OrvelEngine::Random::Range(-FloatingTextSpread, FloatingTextSpread) + 90.0f;
    OrvelEngine::GameObject* number = OrvelEngine::Prefab::Instantiate(
        FloatingText, GameManager::instance->instantiatedPrefabsRoot, OrvelEngine::Vector2(0.0f, 0.0f), true);
    if (number == nullptr)
        return nullptr;
    number->transform()->SetPosition(gameObject->transform()->position());
    if (OrvelEngine::Rigidbody2D* body = number->GetComponent<OrvelEngine::Rigidbody2D>())
    {
        if (unscaled)
            body->unscaledTime = true;
        const float radians = angle * DegreesToRadians;
        body->SetVelocity(OrvelEngine::Vector2(std::cos(radians), std::sin(radians)) * FloatingTextSpeed);
    }
    // The cooldown starts only once a number exists; the early returns above leave it untouched.
    FloatingTextCooldown = NumberCooldown;
    OrvelEngine::UI::Text* text = number->GetComponent<OrvelEngine::UI::Text>();
    if (text != nullptr)
        text->SetText(std::to_string(value));
    return text;
}

void Health::TakeDamage(float damage, bool critical)
{
    // Stopping at dead victims also suppresses numbers, blinks and flashes for hits that land
    // before the owner removes the object.
    if (Invulnerable || IsDead())
        return;
    // A hit of 20 at a factor of 0.5 takes 10 hit points while the number reads 20. There is no
    // floor at 0, so readers must test with IsDead and not compare with 0.
    CurrentHealth -= damage * DamageReductionFactor;

    // The number shows the damage as dealt, before the reduction.
    if (OrvelEngine::UI::Text* text = LaunchNumber(Truncated(damage), true))
    {
        if (critical)
        {
            text->SetColor(CriticalColor);
            // The size is truncated to a whole number: 15 becomes 22.5 and then 22.
            text->SetFontSize(Truncated(static_cast<float>(text->GetFontSize()) * 1.5f));
        }
    }

    if (AI_Base* enemy = gameObject->GetComponent<AI_Base>())
    {
        // The flag is assigned, not just raised, so a hit on an object tagged "cannotstun" also
        // clears a flinch still pending.
        enemy->status.flags[Status::Flinch] = !gameObject->HasTag("cannotstun");
        enemy->StartHitBlink();
    }
    if (IsPlayers())
        AnimatedVignette::Flash(HitFlash);
}

void Health::Heal(float fraction)
{
    // Leaving here skips the number and the green flash as well.
    if (CurrentHealth >= MaxHealth)
        return;
    const float healed = CurrentHealth + MaxHealth * fraction;
    // The first test makes a negative or NaN fraction harmless. With 90 of 100 hit points, a
    // fraction of 0.25 gives 115, which is capped at 100, while the number reads 25.
    if (healed > CurrentHealth)
        CurrentHealth = healed < MaxHealth ? healed : MaxHealth;

    // The number shows the share of full health asked for, not what was actually added.
    if (OrvelEngine::UI::Text* text = LaunchNumber(Truncated(fraction * MaxHealth), false))
    {
        text->SetColor(HealColor);
        text->SetFontSize(text->GetFontSize() * 2);
    }
    if (IsPlayers())
        AnimatedVignette::Flash(HealFlash);
}

void Health::Update()
{
    const float delta = OrvelEngine::Time::GetDeltaTime();
    if (FloatingTextCooldown > DeadHealth)
        FloatingTextCooldown -= delta;
    if (LowHealthFlashTimer > 0.0f)
        LowHealthFlashTimer -= delta;
    // The player is recognised by tag here, not through IsPlayers. At a MaxHealth of 100, 29 hit
    // points start the warning and 31 do not; the timer then spaces the repeats.
    if (gameObject->HasTag("player") && CurrentHealth / MaxHealth < LowHealthRatio && LowHealthFlashTimer <= 0.0f)
    {
        LowHealthFlashTimer = LowHealthFlashInterval;
        AnimatedVignette::Flash(HitFlash);
    }
}

RTTR_REGISTRATION
{
    RegisterGameScript<Health>("Health", GameScriptPools::Health)
        .property("FloatingText", &Health::FloatingText)
        .property("FloatingTextSpread", &Health::FloatingTextSpread)
        .property("FloatingTextSpeed", &Health::FloatingTextSpeed)
        .property("MaxHealth", &Health::MaxHealth)
        .property("DamageReductionFactor", &Health::DamageReductionFactor);
}
