/*
 * Keeps a melee object on the player and strikes enemies that enter its trigger. Update copies the
 * player's position, and OnTriggerEnter uses that position as the origin of the knockback.
 */
#include "game/scripts/player/BraidBash.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/enemies/AI_Base.h"
#include "game/scripts/player/Player.h"
#include "game/scripts/player/PlayerStatistics.h"

BraidBash::BraidBash(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> BraidBash::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void BraidBash::Update()
{
    // Without a live player the object stays where it was last placed.
    if (!Player::instance.expired())
        gameObject->transform()->SetPosition(Player::instance->gameObject->transform()->position());
}

void BraidBash::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (!other.HasTag("enemy"))
        return;
    if (Health* health = other.GetComponent<Health>())
    {
        // The statistics get the full Damage whatever health the enemy has left: a hit of 50 on an
        // enemy with 10 left is passed on as 50.
        if (!PlayerStatistics::instance.expired())
        {
            PlayerStatistics::instance->AddComboHit();
            PlayerStatistics::instance->AddDamageDealt(Damage);
        }
        health->TakeDamage(Damage, false);
    }
    // Independent of the Health branch, so an enemy without Health can still be knocked back.
    AI_Base* enemy = other.GetComponent<AI_Base>();
    if (enemy != nullptr && !other.HasTag("immovable"))
        enemy->TakeHit(gameObject->transform()->position());
}

RTTR_REGISTRATION
{
    RegisterGameScript<BraidBash>("BraidBash", GameScriptPools::BraidBash).property("Damage", &BraidBash::Damage);
}
