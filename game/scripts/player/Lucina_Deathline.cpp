/*
 * Fires in two phases told apart by BossCharge. While charging, each Fire adds to the charge,
 * brightens the red line and turns the hand; the Fire after that launches the bullet, ends the
 * hand's volley and resets line and charge. Awake has to run first, since it sets the target and
 * finds the hand and the line.
 */
#include "game/scripts/player/Lucina_Deathline.h"

#include <rttr/registration>

#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "core/Observers.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/DeathLineBullet.h"
#include "game/scripts/enemies/Lucina_Left_Hand.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/BossGuns.h"
#include "game/scripts/player/GunShots.h"

Lucina_Deathline::Lucina_Deathline(OrvelEngine::GameObject* owner) : DeathLine(owner)
{
}

void Lucina_Deathline::Awake()
{
    BossChargeTarget = 1.0f;
    BossCharge = 0.0f;
    DeathLine::Awake();
    Hand = Observers::Observe(GetComponentInParent<Lucina_Left_Hand>());
    OrvelEngine::Transform* line = transform()->Find("RedLine");
    BossRedLineImage = line != nullptr ? line->gameObject->GetComponent<OrvelEngine::UI::Image>() : nullptr;
    BossRedLineAudio = line != nullptr ? line->gameObject->GetComponent<OrvelEngine::AudioSource>() : nullptr;
}

void Lucina_Deathline::Update()
{
    if (GameManager::IsPaused())
        return;
    // Names Weapon and not DeathLine, so an update of DeathLine's own would not run here.
    Weapon::Update();
}

void Lucina_Deathline::Fire()
{
    // Equality still charges. With FadeFactor 2 and frames of 0.25 s the charge goes 0, 0.5, 1,
    // 1.5 over three calls, and the fourth call fires.
    if (BossChargeTarget >= BossCharge)
    {
        BossCharge += OrvelEngine::Time::GetDeltaTime() * FadeFactor;
        ShowBossLine(MathUtil::Lerp(0.0f, 1.0f, BossCharge));
        AimHand();
        return;
    }
    if (auto* line = GunShots::Take<DeathLineBullet>(SpawnAtFirePoint()))
    {
        // Measured afresh from the bullet's own position; the AimDirection member was measured
        // from the hand.
        line->AimDirection = BossGuns::TowardsPlayer(line->transform()->position());
        line->Damage = damage_;
        line->ForceMagnitude = BulletSpeed;
        BossGuns::MarkHostile(*line);
        if (OrvelEngine::Rigidbody2D* body = line->gameObject->rigidbody2D)
        {
            body->SetVelocity(line->AimDirection);
            body->SetMass(1.0f);
        }
    }
    BossGuns::ShowFlash(*this);
    if (Lucina_Left_Hand* hand = Observers::Live(Hand))
    {
        BossGuns::EndVolley(*hand);
        // AimAngle is the one from the last charging frame, because this branch does not call
        // AimHand.
        hand->transform()->SetLocalRotation(Lucina_Left_Hand::HandAngle(AimAngle));
    }
    ShowBossLine(0.0f);
    // Reached even when no bullet was made, so a failed shot costs a full charge and is not
    // retried on the next frame.
    BossCharge = 0.0f;
}

void Lucina_Deathline::AimHand()
{
    BossGuns::AimHand(Observers::Live(Hand), AimDirection, AimAngle);
}

void Lucina_Deathline::ShowBossLine(float alpha)
{
    if (BossRedLineImage != nullptr)
        BossRedLineImage->SetColor(OrvelEngine::Color(1.0f, 1.0f, 1.0f, alpha));
}

stde::shared_ptr<OrvelEngine::Component> Lucina_Deathline::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<Lucina_Deathline>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<Lucina_Deathline>("Lucina_Deathline", GameScriptPools::Lucina_Deathline)
        .property("damage_", &Lucina_Deathline::damage_);
}
