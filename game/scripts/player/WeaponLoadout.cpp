/*
 * Keeps three gun slots, the HUD wheel and the saved records in step. Start builds the guns from
 * the records, and afterwards Update handles switching, writes a changed loadout and eases the
 * wheel, in that order, so a switch is saved in the update that made it. Switches and equips both
 * go through TakeSlot, which leaves one gun's object active and raises LoadoutChanged for Update
 * to act on. The wheel either turns over time, when WheelTurnTime is set to 0, or is put straight
 * in place by SetWheelAt. EquipInRecords works on the records alone and needs no living loadout.
 */
#include "game/scripts/player/WeaponLoadout.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/menus/SceneTransition.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/RecordKeys.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/RecordStrings.h"
#include "game/scripts/player/Weapon.h"
#include "game/scripts/GameScriptPools.h"

stde::observer_ptr<WeaponLoadout> WeaponLoadout::instance;

namespace
{
// Passes a null parent through as null, so Start can chain its lookups: without "WeaponHUD" the
// wheel and all three portraits simply stay null.
OrvelEngine::GameObject* ChildObject(OrvelEngine::GameObject* parent, const char* name)
{
    if (parent == nullptr || parent->transform() == nullptr)
        return nullptr;
    OrvelEngine::Transform* child = parent->transform()->Find(name);
    return child != nullptr ? child->gameObject : nullptr;
}

OrvelEngine::UI::Image* ImageOf(OrvelEngine::GameObject* object)
{
    return object != nullptr ? dynamic_cast<OrvelEngine::UI::Image*>(object->graphic) : nullptr;
}

// Called after TakeSlot, when the gun's object is already active. Equipping a gun does not come
// through here and plays no switch sound.
void PlaySwitchSound(Weapon* gun)
{
    if (auto* source = gun->gameObject->GetComponent<OrvelEngine::AudioSource>())
        source->Play();
}
} // namespace

WeaponLoadout::WeaponLoadout(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void WeaponLoadout::Awake()
{
    // Update turns the wheel only while this is below 1, so 1.01 means no turn is running.
    WheelTurnTime = 1.01f;
    ActiveWeapon = nullptr;
    WheelTargetAngle = 0.0f;
}

void WeaponLoadout::Start()
{
    WeaponCircleBg = ChildObject(OrvelEngine::GameObject::Find("WeaponHUD"), "WeaponCircleBg");
    WeaponPortrait0 = ChildObject(WeaponCircleBg, "WeaponPortrait0");
    WeaponPortrait1 = ChildObject(WeaponCircleBg, "WeaponPortrait1");
    WeaponPortrait2 = ChildObject(WeaponCircleBg, "WeaponPortrait2");

    for (int k = 0; k < SlotCount; ++k)
    {
        String name;
        if (!TryGetRecordString(SlotKey(k), name))
            continue;
        if (!IsUsablePrefabName(name))
            continue;
        Slot(k) = CreateGun(OrvelEngine::Resources::Load<OrvelEngine::Prefab>(name));
        if (Slot(k) != nullptr)
            ShowPortrait(k);
    }

    // The saved key counts only if its slot really got a gun. With "WeaponSlot2" saved, slot 2
    // empty and slots 0 and 1 filled, the second loop picks slot 0.
    const String current = GetRecordString(RecordKeys::CurrentWeapon, "");
    int active = -1;
    for (int k = 0; k < SlotCount && active < 0; ++k)
        if (current == SlotKey(k) && Slot(k) != nullptr)
            active = k;
    for (int k = 0; k < SlotCount && active < 0; ++k)
        if (Slot(k) != nullptr)
            active = k;

    bool givenPistol = false;
    // The pistol is created only when no slot was filled. A gun that came back also proves the
    // prefab is not null, so its name can be read below.
    if (active < 0 && (WeaponSlot0 = CreateGun(EternityPistolPrefab)) != nullptr)
    {
        ShowPortrait(0);
        active = 0;
        OrvelEngine::Records::SetString(SlotKey(0), EternityPistolPrefab->GetName());
        OrvelEngine::Records::SetBool(RecordKeys::UnlockedEternity, true);
        givenPistol = true;
    }
    if (active >= 0)
    {
        ActiveSlot = active;
        ActiveWeapon = Slot(active);
        SetWheelAt(active);
        ActiveWeapon->gameObject->SetActive(true);
    }
    // The default pistol's records are completed ("CurrentWeapon") by the first update.
    LoadoutChanged = givenPistol;
}

void WeaponLoadout::Update()
{
    // A change made during a pause stays flagged in LoadoutChanged and is written by the first
    // update after it.
    if (GameManager::IsPaused())
        return;
    HandleSwitchInput();
    if (LoadoutChanged)
    {
        for (int k = 0; k < SlotCount; ++k)
        {
            // An emptied slot loses its key here, including one that a swap in EquipWeapon has
            // just set to an empty name.
            if (Slot(k) == nullptr)
                OrvelEngine::Records::Remove(SlotKey(k));
            else if (Slot(k) == ActiveWeapon)
                OrvelEngine::Records::SetString(RecordKeys::CurrentWeapon, SlotKey(k));
        }
        OrvelEngine::Records::Save();
    }
    if (WheelTurnTime < 1.0f)
    {
        WheelTurnTime += OrvelEngine::Time::GetDeltaTime();
        // Each step starts where the last one ended, so the wheel eases into the target.
        if (WeaponCircleBg != nullptr)
        {
            OrvelEngine::Transform* wheel = WeaponCircleBg->transform();
            wheel->SetLocalRotation(MathUtil::Lerp(wheel->localRotation(), WheelTargetAngle, WheelTurnTime));
        }
    }
    LoadoutChanged = false;
}

void WeaponLoadout::HandleSwitchInput()
{
    if (FilledSlots() < 2)
        return;
    static const OrvelEngine::KeyCode keys[SlotCount] = {OrvelEngine::KeyCode::Num1, OrvelEngine::KeyCode::Num2,
                                                         OrvelEngine::KeyCode::Num3};
    for (int k = 0; k < SlotCount; ++k)
    {
        // Skipping the active slot keeps a held key from taking the same gun again and restarting
        // the wheel in every update.
        if (!OrvelEngine::Input::GetKeyOrTap(keys[k]) || Slot(k) == nullptr || Slot(k) == ActiveWeapon)
            continue;
        TakeSlot(k);
        PlaySwitchSound(Slot(k));
        WheelTargetAngle = SlotAngle(k);
        WheelTurnTime = 0.0f;
        return;
    }

    float scroll = 0.0f;
    if (!OrvelEngine::Input::TryGetMouseScroll(scroll))
        return;
    if (FilledSlots() == SlotCount)
    {
        const int previous = ActiveSlot;
        // Adding SlotCount - 1 steps back by one without a negative remainder: from slot 0 it
        // gives 2 % 3 = 2, while a step up from slot 2 gives 3 % 3 = 0.
        ActiveSlot = (ActiveSlot + (scroll > 0.0f ? 1 : SlotCount - 1)) % SlotCount;
        ActivateSlot(previous);
        PlaySwitchSound(Slot(ActiveSlot));
        return;
    }
    // Two guns: the other filled slot. Between slots 0 and 2, and between 1 and 2, the wheel first
    // jumps a third of a turn so that it eases in from the near side.
    int taken = -1;
    // Exactly two slots are filled at this point, so a slot is always found and the scroll
    // direction does not matter.
    for (int k = 0; k < SlotCount; ++k)
        if (Slot(k) != nullptr && k != ActiveSlot)
            taken = k;
    const bool hasSlot0 = WeaponSlot0 != nullptr;
    if (hasSlot0 && WeaponSlot2 != nullptr)
        TurnWheelBy(taken == 2 ? -120.0f : 120.0f);
    else if (!hasSlot0)
        TurnWheelBy(taken == 2 ? 120.0f : -120.0f);
    TakeSlot(taken);
    WheelTargetAngle = SlotAngle(taken);
    WheelTurnTime = 0.0f;
    PlaySwitchSound(Slot(taken));
}

void WeaponLoadout::ActivateSlot(int previousSlot)
{
    if (SlotWeapon(ActiveSlot) == nullptr)
    {
        ActiveSlot = previousSlot;
        return;
    }
    TakeSlot(ActiveSlot);
    WheelTargetAngle = SlotAngle(ActiveSlot);
    WheelTurnTime = 0.0f;
}

void WeaponLoadout::EquipWeapon(int slot, const String& prefabName)
{
    if (slot < 0 || slot >= SlotCount)
        return;
    // What a slot holds is judged by its record, not by its gun, so records and slots have to
    // change together. A name already in this slot returns early and does not bring that gun to
    // hand.
    const String previous = GetRecordString(SlotKey(slot), "");
    if (previous == prefabName)
        return;
    int other = -1;
    for (int k = 0; k < SlotCount && other < 0; ++k)
        if (k != slot && GetRecordString(SlotKey(k), "") == prefabName)
            other = k;

    if (other >= 0)
    {
        // If slot 0 holds A and slot 2 holds B, equipping B in slot 0 leaves B in 0 and A in 2.
        // Both guns are kept as they are, with their ammunition, and none is created.
        std::swap(Slot(slot), Slot(other));
        OrvelEngine::Records::SetString(SlotKey(slot), prefabName);
        OrvelEngine::Records::SetString(SlotKey(other), previous);
        OrvelEngine::Records::Save();
        LoadoutChanged = true;
        ShowPortrait(slot);
        ShowPortrait(other);
        // A record can name a gun that Start could not create, so the requested slot may be empty
        // even after the swap. The other slot is tried next, and with both empty the method stops
        // before TakeSlot, which needs a gun.
        const int hand = Slot(slot) != nullptr ? slot : other;
        if (Slot(hand) == nullptr)
            return;
        TakeSlot(hand);
        SetWheelAt(hand);
        return;
    }

    // The new gun is made before anything else changes, so a bad name or a failed load leaves the
    // old gun, its record and the gun in hand untouched.
    Weapon* gun = nullptr;
    if (IsUsablePrefabName(prefabName))
        gun = CreateGun(OrvelEngine::Resources::Load<OrvelEngine::Prefab>(prefabName));
    if (gun == nullptr)
    {
        OrvelEngine::Debug::LogWarning("No gun to equip from \"" + prefabName + "\"");
        return;
    }
    OrvelEngine::Records::SetString(SlotKey(slot), prefabName);
    if (Weapon* old = Slot(slot))
    {
        // The old gun's object stays, hidden, under the loadout until the level ends.
        PutAway(old);
        // PutAway reaches the object through the gun, so it has to come before the removal.
        // ActiveWeapon may still point at the removed gun until TakeSlot below replaces it.
        old->RemoveFromGameObject();
    }
    Slot(slot) = gun;
    OrvelEngine::Records::Save();
    TakeSlot(slot);
    SetWheelAt(slot);
    ShowPortrait(slot);
}

void WeaponLoadout::EquipInRecords(int slot, const String& prefabName)
{
    if (slot < 0 || slot >= SlotCount)
        return;
    const String previous = GetRecordString(SlotKey(slot), "");
    if (previous == prefabName)
        return;
    for (int k = 0; k < SlotCount; ++k)
    {
        if (k == slot || GetRecordString(SlotKey(k), "") != prefabName)
            continue;
        // No Update follows to clean up here, so an emptied slot's key is removed at once. Moving
        // A from slot 0 into an empty slot 1 deletes "WeaponSlot0" and writes A to "WeaponSlot1".
        // "CurrentWeapon" is left alone, and Start falls back to a filled slot if it names an
        // empty one.
        if (previous.empty())
            OrvelEngine::Records::Remove(SlotKey(k));
        else
            OrvelEngine::Records::SetString(SlotKey(k), previous);
        break;
    }
    OrvelEngine::Records::SetString(SlotKey(slot), prefabName);
    OrvelEngine::Records::Save();
}

bool WeaponLoadout::IsUsablePrefabName(const String& name)
{
    if (Game::SceneTransition::IsSafeSceneName(name))
        return true;
    OrvelEngine::Debug::LogWarning("\"" + name + "\" is no usable prefab name; the slot counts as empty");
    return false;
}

Weapon* WeaponLoadout::SlotWeapon(int slot) const
{
    switch (slot)
    {
    case 0:
        return WeaponSlot0;
    case 1:
        return WeaponSlot1;
    case 2:
        return WeaponSlot2;
    default:
        return nullptr;
    }
}

String WeaponLoadout::SlotKey(int slot)
{
    return "WeaponSlot" + std::to_string(slot);
}

float WeaponLoadout::SlotAngle(int slot)
{
    return 120.0f * static_cast<float>(slot);
}

// Returns a reference so that callers can assign and swap the slot itself. Any number other than 0
// or 1 means slot 2, so the range has to be checked beforehand, unlike with SlotWeapon.
Weapon*& WeaponLoadout::Slot(int slot)
{
    return slot == 0 ? WeaponSlot0 : slot == 1 ? WeaponSlot1 : WeaponSlot2;
}

OrvelEngine::GameObject* WeaponLoadout::Portrait(int slot) const
{
    return slot == 0 ? WeaponPortrait0 : slot == 1 ? WeaponPortrait1 : WeaponPortrait2;
}

int WeaponLoadout::FilledSlots() const
{
    return (WeaponSlot0 != nullptr) + (WeaponSlot1 != nullptr) + (WeaponSlot2 != nullptr);
}

Weapon* WeaponLoadout::CreateGun(const stde::shared_ptr<OrvelEngine::Prefab>& prefab)
{
    OrvelEngine::GameObject* made =
        OrvelEngine::Prefab::Instantiate(prefab, transform(), OrvelEngine::Vector2(0.0f, 0.0f), true);
    if (made == nullptr)
        return nullptr;
    Weapon* gun = made->GetComponent<Weapon>();
    if (gun == nullptr)
    {
        OrvelEngine::Debug::LogWarning("The prefab " + prefab->GetName() + " holds no gun");
        made->Destroy();
        return nullptr;
    }
    // Each new gun starts hidden; Start or TakeSlot activates the one in hand.
    made->SetActive(false);
    return gun;
}

void WeaponLoadout::ShowPortrait(int slot)
{
    OrvelEngine::UI::Image* image = ImageOf(Portrait(slot));
    if (image == nullptr)
        return;
    Weapon* gun = SlotWeapon(slot);
    // An empty slot keeps its old sprite and is only disabled.
    if (gun != nullptr)
        image->SetSprite(gun->HUDPortrait);
    image->SetEnabled(gun != nullptr);
}

void WeaponLoadout::PutAway(Weapon* gun)
{
    // The gun is told first, while its object has not yet been deactivated by this call.
    gun->OnHolster();
    gun->gameObject->SetActive(false);
}

// The slot must hold a gun, since its object is activated without a null test. Every other filled
// slot is put away, even one already hidden, so OnHolster can reach a gun that was not in hand.
void WeaponLoadout::TakeSlot(int slot)
{
    for (int k = 0; k < SlotCount; ++k)
        if (k != slot && Slot(k) != nullptr)
            PutAway(Slot(k));
    ActiveSlot = slot;
    ActiveWeapon = Slot(slot);
    ActiveWeapon->gameObject->SetActive(true);
    LoadoutChanged = true;
}

void WeaponLoadout::SetWheelAt(int slot)
{
    WheelTargetAngle = SlotAngle(slot);
    WheelTurnTime = 1.01f;
    if (WeaponCircleBg != nullptr)
        WeaponCircleBg->transform()->SetLocalRotation(SlotAngle(slot));
}

void WeaponLoadout::TurnWheelBy(float degrees)
{
    // Update eases from the wheel's current rotation, so a jump made here moves the starting point
    // of the turn that follows.
    if (WeaponCircleBg != nullptr)
        WeaponCircleBg->transform()->Rotate(degrees);
}

stde::shared_ptr<OrvelEngine::Component> WeaponLoadout::Clone(OrvelEngine::GameObject& newOwner)
{
    // Only EternityPistolPrefab is registered, so the guns, the wheel and the active slot do not
    // come along through registration; Start fills them from the HUD and the records.
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

RTTR_REGISTRATION
{
    RegisterGameScript<WeaponLoadout>("WeaponLoadout", GameScriptPools::WeaponLoadout)
        .property("EternityPistolPrefab", &WeaponLoadout::EternityPistolPrefab);
}
