#pragma once
#include "engine/scene/Script.h"

// The melee object the player's BraidBash spawns (its prefab also carries a trigger collider and an
// Animator whose clip sets how long the attack lasts). It follows the player and hits what it touches:
// an "enemy" with a Health takes Damage and counts for the combo and the damage dealt; an enemy that
// is not "immovable" is also knocked away from it. Removing the object is left to its prefab.
class BraidBash : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit BraidBash(OrvelEngine::GameObject* owner);
    ~BraidBash() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Keeps the object on the player, paused or not.
    void Update() override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;

    float Damage = 0.0f; // damage of one hit
};
