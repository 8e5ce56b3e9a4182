/*
 * Sprays tea for the boss one frame per Fire, with Elapsed measuring the spray. Until the time is
 * up each call aims the hand, shoots a bullet and keeps the boss moving; the call that finds the
 * time used up shoots nothing, stops the boss and resets Elapsed for the next volley.
 */
#include "game/scripts/player/Lucina_Teatime.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "core/Observers.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/enemies/Lucina_Left_Hand.h"
#include "game/scripts/enemies/Twin_Souls.h"
#include "game/scripts/player/BossGuns.h"

Lucina_Teatime::Lucina_Teatime(OrvelEngine::GameObject* owner) : Teatime(owner)
{
}

void Lucina_Teatime::Awake()
{
    Teatime::Awake();
    // Has to follow the base Awake and replaces the registered value, so editing max_duration_ in
    // a prefab does not change the spray.
    max_duration_ = 5.0f;
    Elapsed = 0.0f;
}

void Lucina_Teatime::Start()
{
    Weapon::Start();
    Hand = Observers::Observe(GetComponentInParent<Lucina_Left_Hand>());
}

void Lucina_Teatime::Fire()
{
    Lucina_Left_Hand* hand = Observers::Live(Hand);
    // Tested before this frame's time is added: with frames of 0.5 s ten calls spray and the
    // eleventh ends the volley.
    if (Elapsed >= max_duration_)
    {
        Elapsed = 0.0f;
        if (hand != nullptr)
            BossGuns::EndVolley(*hand);
        if (OrvelEngine::Rigidbody2D* body = BossBody())
            body->SetVelocity(OrvelEngine::Vector2(0.0f, 0.0f));
        return;
    }
    Elapsed += OrvelEngine::Time::GetDeltaTime();
    BossGuns::AimHand(hand, AimDirection, AimAngle);
    OrvelEngine::Rigidbody2D* boss = BossBody();
    // A tea bullet the pools cannot make is skipped; the spray goes on.
    if (Bullet* tea = ShootTea())
    {
        // Adds the boss's velocity to the one ShootTea left on the body: a bullet at (3, 0) from a
        // boss moving at (1, 2) flies at (4, 2).
        if (OrvelEngine::Rigidbody2D* body = tea->gameObject->rigidbody2D)
            if (boss != nullptr)
                body->SetVelocity(body->GetVelocity() + boss->GetVelocity());
        BossGuns::ShowFlash(*this);
        BossGuns::MarkHostile(*tea);
    }
    // The qualified name runs AI_Base's own OnMoveState, passing over an override in the boss's
    // class.
    if (hand != nullptr && !hand->twin.expired())
        hand->twin->AI_Base::OnMoveState();
}

bool Lucina_Teatime::IsPlayerGun() const
{
    return false;
}

OrvelEngine::Vector2 Lucina_Teatime::SprayAim(const OrvelEngine::Vector2& from)
{
    return BossGuns::TowardsPlayer(from);
}

OrvelEngine::Rigidbody2D* Lucina_Teatime::BossBody() const
{
    // Hand is tested first because its twin can be read only through a living hand.
    if (Hand.expired() || Hand->twin.expired())
        return nullptr;
    return Hand->twin->gameObject->rigidbody2D;
}

stde::shared_ptr<OrvelEngine::Component> Lucina_Teatime::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<Lucina_Teatime>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<Lucina_Teatime>("Lucina_Teatime", GameScriptPools::Lucina_Teatime)
        .property("max_duration_", &Lucina_Teatime::max_duration_);
}
