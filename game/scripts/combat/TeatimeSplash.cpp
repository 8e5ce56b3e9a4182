/*
 * Keeps the set of enemies in the trigger: the enter and exit callbacks fill and empty it, and
 * Update passes over it through TickEnemies when the clock runs out. Entering multiplies an
 * enemy's speed and leaving multiplies it by the inverse, so the two have to come in pairs. The
 * set only observes its enemies, so one may end while still listed.
 */
#include "game/scripts/combat/TeatimeSplash.h"

#include <cmath>
#include <iterator>

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "core/Observers.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/enemies/AI_Base.h"
#include "game/scripts/player/Player.h"

bool TeatimeSplash::speedWarningGiven = false;

TeatimeSplash::TeatimeSplash(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> TeatimeSplash::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void TeatimeSplash::Start()
{
    transform()->SetAsFirstSibling();
}

void TeatimeSplash::Update()
{
    TickTimer -= OrvelEngine::Time::GetDeltaTime();
    if (TickTimer >= 0.0f)
        return;
    // The overshoot is dropped: with frames of 0.25 seconds the clock reaches 0 on the fourth,
    // which still waits, and ticks on the fifth.
    TickTimer = 1.0f;
    TickEnemies();
}

void TeatimeSplash::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    AI_Base* enemy = EnemyOf(other);
    if (enemy == nullptr)
        return;
    ForgetEnded();
    Inside.Add(enemy->observer_from_this<AI_Base>());
    ScaleSpeed(*enemy, speedMultiplier);
}

void TeatimeSplash::OnTriggerExit(OrvelEngine::GameObject& other)
{
    AI_Base* enemy = EnemyOf(other);
    if (enemy == nullptr)
        return;
    ForgetEnded();
    Inside.Remove(enemy->observer_from_this<AI_Base>());
    // With a multiplier of 0.5 a Speed of 4 became 2 on entry, and the factor 2 makes it 4 again.
    // Being products, the effects of overlapping puddles can be undone in any order.
    ScaleSpeed(*enemy, 1.0f / speedMultiplier);
}

void TeatimeSplash::TickEnemies()
{
    Player* player = Observers::Live(Player::instance);
    // Without a player or its Health the tick only skips the heal; the enemies still take damage.
    Health* playerHealth = player != nullptr ? player->gameObject->GetComponent<Health>() : nullptr;
    for (auto entry = Inside.begin(); entry != Inside.end();)
    {
        // The expiry test must come first, because the destroyed flag can be read only through a
        // live observer.
        if (entry->expired() || (*entry)->destroyed)
        {
            // Erase returns the following entry, so the loop advances by itself only for entries
            // it keeps.
            entry = Inside.Erase(entry);
            continue;
        }
        if (playerHealth != nullptr)
            playerHealth->Heal(hpRegen);
        if (Health* health = (*entry)->gameObject->GetComponent<Health>())
            health->TakeDamage(damage, false);
        ++entry;
    }
}

AI_Base* TeatimeSplash::EnemyOf(OrvelEngine::GameObject& other)
{
    return other.HasTag("enemy") ? other.GetComponent<AI_Base>() : nullptr;
}

void TeatimeSplash::ForgetEnded()
{
    for (auto entry = Inside.begin(); entry != Inside.end();)
        entry = entry->expired() ? Inside.Erase(entry) : std::next(entry);
}

void TeatimeSplash::ScaleSpeed(AI_Base& enemy, float factor)
{
    // Tests speedMultiplier and not factor, so entry and exit decide alike; for a multiplier of 0
    // the inverse would not look small.
    if (std::fabs(speedMultiplier) >= SmallestSpeedFactor)
    {
        enemy.Speed *= factor;
        return;
    }
    if (!speedWarningGiven)
        OrvelEngine::Debug::LogWarning("A tea splash with a speed factor of about 0 leaves the enemies' speed alone");
    speedWarningGiven = true;
}

RTTR_REGISTRATION
{
    RegisterGameScript<TeatimeSplash>("TeatimeSplash", GameScriptPools::TeatimeSplash)
        .property("hpRegen", &TeatimeSplash::hpRegen)
        .property("damage", &TeatimeSplash::damage)
        .property("speedMultiplier", &TeatimeSplash::speedMultiplier);
}
