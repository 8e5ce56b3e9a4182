#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Prefab;
}
class Weapon;

// The player's three gun slots, children of the player's "WeaponLoadout" object. It rebuilds them
// from the records at level start, shows them on the HUD wheel of three portraits that turns the
// active slot to the top, switches between them with the keys 1 to 3 and the mouse wheel, and keeps
// the choice in the records ("WeaponSlot0".."WeaponSlot2" hold prefab names, "CurrentWeapon" the key
// of the active slot). Only the active gun's object is active.
class WeaponLoadout : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    static constexpr int SlotCount = 3;

    explicit WeaponLoadout(OrvelEngine::GameObject* owner);
    ~WeaponLoadout() override = default;

    // No wheel turn running, no gun in hand, the wheel's target at slot 0.
    void Awake() override;
    // Finds the HUD wheel, fills the slots the records name, picks the active one ("CurrentWeapon"
    // when that slot holds a gun, else the first filled slot) and gives the default pistol to a
    // loadout with no gun at all.
    void Start() override;
    // The switching input, the records when the loadout changed, and the wheel's turn.
    void Update() override;

    // Keys 1 to 3 (held, or tapped within this frame) and the mouse wheel; nothing with fewer than two guns.
    void HandleSwitchInput();
    // Makes the gun of ActiveSlot the one in hand, puts the others away and turns the wheel there
    // over one second. previousSlot serves only when ActiveSlot is empty, which no caller passes.
    void ActivateSlot(int previousSlot);
    // Puts the gun of prefab prefabName into slot: nothing when it is there already, a swap when
    // another slot holds it, else a new gun replacing the slot's old one. The gun equipped is in hand.
    void EquipWeapon(int slot, const String& prefabName);

    // The records side of an equip, for the equip screen where no loadout lives: the same swap or
    // new record as EquipWeapon, an emptied slot's key removed, and the records saved.
    static void EquipInRecords(int slot, const String& prefabName);
    // Whether a records value may be used as a prefab name: a relative resource name, as scene names
    // are. Otherwise a warning names the value, and the caller treats the slot as empty.
    static bool IsUsablePrefabName(const String& name);

    // Every loadout gun's AttackMultiplier = multiplier (the attack power-up).
    void SetAttackMultiplier(const float& multiplier);
    // Weapon::AddAmmo with fraction on the guns of slots 1 and 2 (the ammunition pickup).
    void AddAmmo(const float& fraction);

    // The gun of slot 0, 1 or 2; null for an empty slot or another number.
    Weapon* SlotWeapon(int slot) const;
    // "WeaponSlot0", "WeaponSlot1" or "WeaponSlot2".
    static String SlotKey(int slot);
    // Wheel rotation, in degrees, that shows slot on top: 120 x slot.
    static float SlotAngle(int slot);

    // A copy with the registered settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    stde::shared_ptr<OrvelEngine::Prefab> EternityPistolPrefab; // the gun given when the records name none
    Weapon* WeaponSlot0 = nullptr;          // gun of slot 0; null when empty
    Weapon* WeaponSlot1 = nullptr;          // gun of slot 1; null when empty
    Weapon* WeaponSlot2 = nullptr;          // gun of slot 2; null when empty
    Weapon* ActiveWeapon = nullptr;         // the gun in hand; null until Start chose one
    OrvelEngine::GameObject* WeaponCircleBg = nullptr;  // the HUD wheel, "WeaponCircleBg" under "WeaponHUD"; null when missing
    OrvelEngine::GameObject* WeaponPortrait0 = nullptr; // the wheel's portraits of the three slots; null when missing
    OrvelEngine::GameObject* WeaponPortrait1 = nullptr;
    OrvelEngine::GameObject* WeaponPortrait2 = nullptr;
    float WheelTargetAngle = 0.0f; // degrees the wheel turns to: 0, 120 or 240
    float WheelTurnTime = 0.0f;    // progress of the wheel's turn; it turns while below 1 (one second)
    int ActiveSlot = 0;            // 0, 1 or 2
    bool LoadoutChanged = false;   // the records take the loadout at the next update

    // The loadout of the running level, set by the player's Start; expired when there is none.
    static stde::observer_ptr<WeaponLoadout> instance;

private:
    Weapon*& Slot(int slot);
    OrvelEngine::GameObject* Portrait(int slot) const;
    // How many slots hold a gun.
    int FilledSlots() const;
    // An instance of the named prefab under the loadout at local (0, 0), hidden, and its Weapon; null
    // (with nothing left behind) when the name is unsafe, the prefab does not load or holds no Weapon.
    Weapon* CreateGun(const stde::shared_ptr<OrvelEngine::Prefab>& prefab);
    // Portrait slot shows the slot's gun, or is hidden for an empty slot.
    void ShowPortrait(int slot);
    // Holster and hide.
    static void PutAway(Weapon* gun);
    // The gun of slot in hand: ActiveWeapon, ActiveSlot, the gun's object shown and its sound played;
    // the other guns put away; LoadoutChanged raised.
    void TakeSlot(int slot);
    // The wheel set straight to the slot's angle, no turn running.
    void SetWheelAt(int slot);
    // The wheel's own rotation turned by degrees at once.
    void TurnWheelBy(float degrees);
};
