/*
 * A hold-and-release gun that runs from Update instead of the fire clock. While the button is down
 * Charge grows and is shown as the alpha of the red line; on release that alpha is read back,
 * decides whether Shoot is called and scales the critical chance. Idle frames then clear the
 * charge, the line and the sound flag, so the reset after a shot comes on a later frame than the
 * shot itself.
 */
#include "game/scripts/player/DeathLine.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/DeathLineBullet.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/GunShots.h"

DeathLine::DeathLine(OrvelEngine::GameObject* owner) : Weapon(owner)
{
}

void DeathLine::Awake()
{
    Weapon::Awake();
    Charge = 0.0f;
    ChargeSoundStarted = false;
}

void DeathLine::Start()
{
    Weapon::Start();
    OrvelEngine::Transform* line = transform()->Find("RedLine");
    // Without the child both pointers stay as they are; the gun still charges, and LineAlpha falls
    // back on Charge.
    if (line == nullptr)
        return;
    RedLineImage = line->gameObject->GetComponent<OrvelEngine::UI::Image>();
    RedLineAudio = line->gameObject->GetComponent<OrvelEngine::AudioSource>();
}

void DeathLine::Update()
{
    if (GameManager::IsPaused())
        return;
    Weapon::Update();
    if (OrvelEngine::Input::GetKey(OrvelEngine::KeyCode::MouseLeft))
    {
        // The test comes before the addition, so the last step may pass 1: from 0.95 a step of 0.1
        // gives 1.05, and then growth stops.
        if (Charge < 1.0f)
            Charge += OrvelEngine::Time::GetDeltaTime() * FadeFactor;
        ShowLine(MathUtil::Lerp(0.0f, 1.0f, Charge));
        // The flag matters once the clip has ended during a long hold: IsPlaying is false again,
        // and without the flag the sound would restart.
        if (RedLineAudio != nullptr && !RedLineAudio->IsPlaying() && !ChargeSoundStarted)
        {
            RedLineAudio->Play();
            ChargeSoundStarted = true;
        }
        return;
    }
    // Read before the reset below sets the line to 0. An alpha of 0.5 with a CriticalChance of 0.4
    // fires with a chance of 0.2.
    const float alpha = LineAlpha();
    if (OrvelEngine::Input::GetKeyUp(OrvelEngine::KeyCode::MouseLeft) && alpha >= 0.5f)
    {
        Shoot(alpha * CriticalChance);
        return;
    }
    if (RedLineAudio != nullptr)
        RedLineAudio->Stop();
    Charge = 0.0f;
    ShowLine(0.0f);
    ChargeSoundStarted = false;
}

void DeathLine::Shoot(float criticalChance)
{
    if (!OrvelEngine::Input::GetKeyUp(OrvelEngine::KeyCode::MouseLeft))
        return;
    OrvelEngine::Debug::Log(MathUtil::ToFixedString(criticalChance));
    if (auto* line = GunShots::Take<DeathLineBullet>(SpawnAtFirePoint()))
    {
        line->AimDirection = GetAimDirection(line->transform()->position());
        line->DamageMax = DamageMax;
        line->Damage = RollDamage();
        line->ForceMagnitude = BulletSpeed;
        line->CriticalChance = criticalChance;
        if (OrvelEngine::Rigidbody2D* body = line->gameObject->rigidbody2D)
        {
            // The starting velocity is the bare aim direction; BulletSpeed goes in as
            // ForceMagnitude instead. At mass 1 a force and the acceleration it causes have the
            // same number.
            body->SetVelocity(line->AimDirection);
            body->SetMass(1.0f);
        }
    }
    FinishShot(true, true);
}

float DeathLine::LineAlpha() const
{
    return RedLineImage != nullptr ? RedLineImage->GetColor().a : MathUtil::Lerp(0.0f, 1.0f, Charge);
}

void DeathLine::ShowLine(float alpha)
{
    if (RedLineImage != nullptr)
        RedLineImage->SetColor(OrvelEngine::Color(1.0f, 1.0f, 1.0f, alpha));
}

stde::shared_ptr<OrvelEngine::Component> DeathLine::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<DeathLine>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<DeathLine>("DeathLine", GameScriptPools::DeathLine)
        .property("CriticalChance", &DeathLine::CriticalChance)
        .property("FadeFactor", &DeathLine::FadeFactor);
}
