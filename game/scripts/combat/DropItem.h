#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"
#include "game/scripts/combat/DropType.h"

namespace OrvelEngine
{
class Prefab;
}

// An item left behind for the player: it drifts to the player once the player comes within
// MinAttractDistance and is collected on touch or within the player's circle radius. Health heals,
// ammunition refills the loadout's second and third guns, and everything else goes to the player's
// PowerUpHandler.
class DropItem : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit DropItem(OrvelEngine::GameObject* owner);
    ~DropItem() override = default;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    void OnTriggerStay(OrvelEngine::GameObject& other) override;

    // A copy with the registered settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    // The item's effect on the player, ItemSpawn at the player, the item destroyed; once only.
    void Collect();

    DropType ItemType = DropType::HP;               // what the item gives
    stde::shared_ptr<OrvelEngine::Prefab> ItemSpawn; // effect created at the player on collection; may be empty
    bool Attracted = false;                         // the item homes on the player, for good
    float ItemValue = 0.0f;                         // heal fraction of MaxHealth (HP) or ammunition fraction (AMMO)
    float MinAttractDistance = 0.0f;                // distance from the player within which the item starts to home
};
