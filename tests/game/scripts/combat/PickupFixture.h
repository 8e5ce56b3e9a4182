/*
 * Extends the arena with what pickups act on, so that derived tests only add the pickups
 * themselves. The constructor builds the player's health, the loadout and its guns and the effect
 * objects before a test calls Load. The loadout is also published through a static instance, which
 * the destructor clears again.
 */
#pragma once
#include "engine/runtime/Records.h"
#include "game/scripts/combat/CoinBag.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/player/Weapon.h"
#include "game/scripts/player/WeaponLoadout.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/game/scripts/ArenaFixture.h"

namespace PickupTests
{
using namespace ArenaTests;
using OrvelEngine::Transform;
using PhysicsTests::Near;

// The arena with the player's side of the pickups: a Health of 100 on the player, a loadout of three
// guns (capacity 10, ammunition 2 each) held by the fixture, and the player's six power-up effect
// objects (hidden) and speed of 100.
class PickupFixture : public ArenaFixture
{
protected:
    PickupFixture()
    {
        health = playerObject->AddComponent<Health>();
        health->MaxHealth = 100.0f;
        health->DamageReductionFactor = 1.0f;

        loadout = ObjectPool<WeaponLoadout>::Create(Root("WeaponLoadout"));
        Unhook(*loadout);
        // The static pointer only observes; the loadout member is what keeps the object alive.
        WeaponLoadout::instance = loadout->observer_from_this<WeaponLoadout>();
        for (int slot = 0; slot < 3; ++slot)
        {
            guns[slot] = ObjectPool<Weapon>::Create(Root("Gun"));
            Unhook(*guns[slot]);
            guns[slot]->AmmoMax = 10;
            // With 2 of 10 there is room for a refill, so a gain such as 3 shows in full.
            guns[slot]->Ammo = 2;
            guns[slot]->AttackMultiplier = 1.0f;
        }
        // The slots take raw pointers, so guns must keep its elements while the loadout is in use.
        loadout->WeaponSlot0 = guns[0].get();
        loadout->WeaponSlot1 = guns[1].get();
        loadout->WeaponSlot2 = guns[2].get();

        GameObject* effects = Root("PowerUpAnimation");
        // Holds the addresses of the player's fields, so the loop below assigns the fields
        // themselves and not copies.
        OrvelEngine::GameObject** slots[] = {&player->AttackUpEffect, &player->DefenceUpEffect,
                                             &player->SpeedUpEffect, &player->HourglassEffect,
                                             &player->HeavenEffect, &player->RedRingEffect};
        for (OrvelEngine::GameObject** effect : slots)
            *effect = Child(effects, "Effect", false);
        player->PlayerSpeed = 100.0f;
    }

    // Without this the static would still point at the loadout of a finished test when the next
    // one starts.
    ~PickupFixture() override { WeaponLoadout::instance = stde::observer_ptr<WeaponLoadout>(); }

    // Gives -1 for a missing key, which tells "never written" from a stored 0. GetInt requires the
    // record to hold an integer.
    static int RecordInt(const char* key)
    {
        rapidjson::Value& data = *OrvelEngine::Records::instance->data;
        return data.HasMember(key) ? data[key].GetInt() : -1;
    }

    Health* health;
    stde::shared_ptr<WeaponLoadout> loadout;
    stde::shared_ptr<Weapon> guns[3];
};
} // namespace PickupTests
