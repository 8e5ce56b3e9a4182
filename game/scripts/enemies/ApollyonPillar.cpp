/*
 * A pillar is a two-state switch: Corrupt turns it on from outside, and Update turns it off once
 * its Health is dead. Start gathers the components and the streak object both of them use, so a
 * Corrupt call made before Start changes only the flag. While the pillar is pure, Update keeps
 * enforcing the pure sprite and the hidden streak.
 */
#include "game/scripts/enemies/ApollyonPillar.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/ui/Image.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/flow/GameManager.h"

ApollyonPillar::ApollyonPillar(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> ApollyonPillar::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void ApollyonPillar::Awake()
{
    moveTimer = MoveCD;
    corrupted = StandAlone;
}

void ApollyonPillar::Start()
{
    Health* own = gameObject->GetComponent<Health>();
    health = own != nullptr ? own->observer_from_this<Health>() : stde::observer_ptr<Health>();
    OrvelEngine::Rigidbody2D* body = gameObject->rigidbody2D;
    rigidbody = body != nullptr ? body->observer_from_this<OrvelEngine::Rigidbody2D>()
                                : stde::observer_ptr<OrvelEngine::Rigidbody2D>();
    image = gameObject->GetComponent<OrvelEngine::UI::Image>();
    if (StandAlone && image != nullptr)
        image->SetSprite(CorruptSprite);
    streak = OrvelEngine::GameObject::Find(StreakName);
}

void ApollyonPillar::Update()
{
    if (GameManager::IsPaused())
        return;
    // Velocity is cleared again on each unpaused frame, so a push from a collision cannot build up
    // into drift.
    if (!rigidbody.expired())
        rigidbody->SetVelocity(OrvelEngine::Vector2(0.0f, 0.0f));
    if (corrupted)
    {
        // Without a live Health the pillar stays corrupted. The return also covers the frame of
        // the change, so the pure sprite appears on the next unpaused Update.
        corrupted = health.expired() || !health->IsDead();
        return;
    }
    if (image != nullptr && image->GetSprite() != NonCorruptSprite)
        image->SetSprite(NonCorruptSprite);
    if (streak != nullptr && streak->activeSelf())
        streak->SetActive(false);
}

void ApollyonPillar::Corrupt()
{
    if (image != nullptr)
        image->SetSprite(CorruptSprite);
    // The refill is needed for the flag to last: a Health still at zero would make the next Update
    // purify the pillar again.
    if (!health.expired())
        health->CurrentHealth = health->MaxHealth;
    corrupted = true;
    if (streak != nullptr)
        streak->SetActive(true);
}

RTTR_REGISTRATION
{
    RegisterGameScript<ApollyonPillar>("ApollyonPillar", GameScriptPools::ApollyonPillar)
        .property("MoveCD", &ApollyonPillar::MoveCD)
        .property("MoveFactor", &ApollyonPillar::MoveFactor)
        .property("CorruptSprite", &ApollyonPillar::CorruptSprite)
        .property("NonCorruptSprite", &ApollyonPillar::NonCorruptSprite)
        .property("StandAlone", &ApollyonPillar::StandAlone)
        .property("StreakName", &ApollyonPillar::StreakName);
}
