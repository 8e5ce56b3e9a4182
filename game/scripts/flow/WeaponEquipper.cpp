/*
 * Lets a slot button preview and equip the gun held in WeaponSelector::selectedPrefabPath.
 * Entering the slot saves the ghost image's sprite and shows the picked gun's instead; leaving
 * puts the saved one back. A click equips the gun and drops the saved sprite, which turns the next
 * exit into a no-op, so the preview stays.
 */
#include "game/scripts/flow/WeaponEquipper.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/ui/Image.h"
#include "game/menus/ButtonClick.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/flow/WeaponSelector.h"
#include "game/scripts/player/WeaponLoadout.h"
#include "game/scripts/GameScriptPools.h"

namespace Game
{
namespace Movra
{
namespace
{
OrvelEngine::UI::Image* ImageNamed(const String& name)
{
    // Null both when no object has the name and when its graphic is not an Image; the handlers
    // test for it.
    OrvelEngine::GameObject* found = OrvelEngine::GameObject::Find(name);
    return found != nullptr ? dynamic_cast<OrvelEngine::UI::Image*>(found->graphic) : nullptr;
}
} // namespace

WeaponEquipper::WeaponEquipper(OrvelEngine::GameObject* owner)
    : Script(owner), clickListener(new Listener<void, WeaponEquipper>(&WeaponEquipper::OnClick, this))
{
}

void WeaponEquipper::Start()
{
    SubscribeToButtonClick(*this, clickListener);
    // Looked up once by name, so both display names must be set before Start. The pointers do not
    // own the images.
    GhostImage = ImageNamed(ghostDisplay);
    WeaponImage = ImageNamed(weaponDisplay);
}

void WeaponEquipper::OnPointerEnter(OrvelEngine::EventSystems::PointerEventData&)
{
    if (WeaponSelector::selectedPrefabPath.empty() || GhostImage == nullptr || WeaponImage == nullptr ||
        !WeaponImage->GetSprite())
        return;
    // Must be read before the ghost's sprite is replaced, or the exit would restore the preview
    // itself.
    SavedSprite = GhostImage->GetSprite();
    GhostImage->SetSprite(WeaponImage->GetSprite());
    GhostImage->SetColor(ghostColor);
}

void WeaponEquipper::OnPointerExit(OrvelEngine::EventSystems::PointerEventData&)
{
    // An empty SavedSprite means there is nothing to restore, as after a click.
    if (GhostImage == nullptr || WeaponImage == nullptr || !WeaponImage->GetSprite() || !SavedSprite)
        return;
    GhostImage->SetSprite(SavedSprite);
    GhostImage->SetColor(normalColor);
}

void WeaponEquipper::OnClick()
{
    const String& picked = WeaponSelector::selectedPrefabPath;
    if (picked.empty())
        return;
    // The loadout instance can be gone while this screen is open; the choice then goes straight to
    // the records.
    if (!WeaponLoadout::instance.expired())
        WeaponLoadout::instance->EquipWeapon(slotId, picked);
    else
        WeaponLoadout::EquipInRecords(slotId, picked);
    // The preview keeps the gun just equipped.
    SavedSprite.reset();
    // The tint is reset here because the exit that follows returns before its own colour change.
    if (GhostImage != nullptr)
        GhostImage->SetColor(normalColor);
}

stde::shared_ptr<OrvelEngine::Component> WeaponEquipper::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}
} // namespace Movra
} // namespace Game

RTTR_REGISTRATION
{
    using Game::Movra::WeaponEquipper;
    RegisterGameScript<WeaponEquipper>("WeaponEquipper", GameScriptPools::WeaponEquipper)
        .property("slotId", &WeaponEquipper::slotId)
        .property("ghostDisplay", &WeaponEquipper::ghostDisplay)
        .property("weaponDisplay", &WeaponEquipper::weaponDisplay)
        .property("ghostColor", &WeaponEquipper::ghostColor)
        .property("normalColor", &WeaponEquipper::normalColor);
}
