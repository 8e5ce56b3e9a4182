/*
 * Polls one loadout record each frame and redraws the slot's image only when the value differs
 * from the one shown last. The portrait is read from the weapon prefab's template, so no weapon is
 * created for it.
 */
#include "game/scripts/flow/DrawerEquippedSlot.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/ui/Image.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/player/RecordStrings.h"
#include "game/scripts/player/Weapon.h"
#include "game/scripts/player/WeaponLoadout.h"
#include "game/scripts/GameScriptPools.h"

namespace Game
{
namespace Movra
{
DrawerEquippedSlot::DrawerEquippedSlot(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void DrawerEquippedSlot::Awake()
{
    SlotImage = dynamic_cast<OrvelEngine::UI::Image*>(gameObject->graphic);
}

void DrawerEquippedSlot::Update()
{
    if (SlotImage == nullptr)
        return;
    const String value = GetRecordString(recordsKey, "");
    // ShownPrefab starts out empty, so an empty record would look unchanged at the first update;
    // the Shown flag forces that first draw of emptySprite.
    const bool changed = !Shown || value != ShownPrefab;
    if (!changed)
        return;
    // The name is checked before loading, so a record that names no usable weapon shows as an
    // empty slot.
    if (value.empty() || !WeaponLoadout::IsUsablePrefabName(value))
        SlotImage->SetSprite(emptySprite);
    else
    {
        const stde::shared_ptr<OrvelEngine::Prefab> prefab = OrvelEngine::Resources::Load<OrvelEngine::Prefab>(value);
        const OrvelEngine::GameObject* shown = prefab ? prefab->GetTemplate().get() : nullptr;
        // A prefab that does not load or has no Weapon leaves the previous sprite in place.
        if (const Weapon* gun = shown != nullptr ? shown->GetComponent<Weapon>() : nullptr)
            SlotImage->SetSprite(gun->HUDPortrait);
    }
    // Stored even when no portrait was found, so the same value is not loaded again every frame.
    ShownPrefab = value;
    Shown = true;
}

stde::shared_ptr<OrvelEngine::Component> DrawerEquippedSlot::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}
} // namespace Movra
} // namespace Game

RTTR_REGISTRATION
{
    using Game::Movra::DrawerEquippedSlot;
    RegisterGameScript<DrawerEquippedSlot>("DrawerEquippedSlot", GameScriptPools::DrawerEquippedSlot)
        .property("recordsKey", &DrawerEquippedSlot::recordsKey)
        .property("emptySprite", &DrawerEquippedSlot::emptySprite);
}
