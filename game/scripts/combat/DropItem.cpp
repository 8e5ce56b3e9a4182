/*
 * Turns a touch or a close approach into one collection by the player. Each frame Update lets
 * PickupAttraction move the item and report arrival, while the trigger callbacks report contact;
 * both routes end in Collect. Collect picks the effect by ItemType, spawns the optional visual at
 * the player and destroys the item. The object's destroyed flag is what the routes share, and it
 * keeps a second report in the same frame from paying out twice.
 */
#include "game/scripts/combat/DropItem.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/combat/PickupAttraction.h"
#include "game/scripts/combat/PowerUpHandler.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"
#include "game/scripts/player/WeaponLoadout.h"

DropItem::DropItem(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void DropItem::Awake()
{
    Attracted = false;
}

void DropItem::Update()
{
    if (GameManager::IsPaused())
        return;
    // Step works on this item's Attracted flag and returns true once the item is close enough to
    // be taken, so a pickup needs no trigger contact.
    if (PickupAttraction::Step(*gameObject, Attracted, MinAttractDistance))
        Collect();
}

void DropItem::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (GameLookups::IsPlayer(other))
        Collect();
}

void DropItem::OnTriggerStay(OrvelEngine::GameObject& other)
{
    // Stay repeats the enter test, so an overlap whose enter call led to no pickup gets another
    // chance on later steps.
    if (!gameObject->destroyed)
        OnTriggerEnter(other);
}

void DropItem::Collect()
{
    // Both collection routes can fire in one frame, so the destroyed test has to come before any
    // effect. The player test guards the dereference below, and an item met without a live player
    // stays uncollected.
    if (gameObject->destroyed || Player::instance.expired())
        return;
    OrvelEngine::GameObject* playerObject = Player::instance->gameObject;
    switch (ItemType)
    {
    case DropType::HP:
        // ItemValue is a fraction here: 0.25 with a MaxHealth of 200 asks for 50 hit points. At
        // full health Heal does nothing, yet the item is still used up.
        if (Health* health = playerObject->GetComponent<Health>())
            health->Heal(ItemValue);
        break;
    case DropType::AMMO:
        if (!WeaponLoadout::instance.expired())
            WeaponLoadout::instance->AddAmmo(ItemValue);
        break;
    default:
        // The remaining types travel as their enum number, HEAVEN as 5 for instance, so
        // PowerUpHandler depends on the values in DropType. ItemValue plays no part for them.
        if (PowerUpHandler* handler = playerObject->GetComponent<PowerUpHandler>())
            handler->PickUp(static_cast<unsigned>(ItemType));
        break;
    }
    if (ItemSpawn)
        OrvelEngine::Prefab::Instantiate(ItemSpawn, GameLookups::InstantiatedPrefabsRoot(),
                                         playerObject->transform()->position(), false);
    gameObject->Destroy();
}

stde::shared_ptr<OrvelEngine::Component> DropItem::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

RTTR_REGISTRATION
{
    using rttr::value;
    RegisterGameScript<DropItem>("DropItem", GameScriptPools::DropItem)
        .property("ItemType", &DropItem::ItemType)
        .property("ItemValue", &DropItem::ItemValue)
        .property("ItemSpawn", &DropItem::ItemSpawn)
        .property("MinAttractDistance", &DropItem::MinAttractDistance);
    rttr::registration::enumeration<DropType>("DropType")(
        value("HOURGLASS", DropType::HOURGLASS), value("REDRING", DropType::REDRING), value("HEAVEN", DropType::HEAVEN),
        value("AMMO", DropType::AMMO), value("SPD", DropType::SPD), value("DEF", DropType::DEF),
        value("ATT", DropType::ATT), value("HP", DropType::HP));
}
