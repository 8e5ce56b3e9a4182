/*
 * Remembers which gun the player picked last on the equip screen. Each button copies its own
 * prefabPath into one static string on a click, and WeaponEquipper reads that string when a slot
 * is hovered or clicked.
 */
#include "game/scripts/flow/WeaponSelector.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/ButtonClick.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
namespace Movra
{
// Shared by all the buttons, so a later click replaces the earlier pick. Empty means no pick, and
// the slots then neither preview nor equip.
String WeaponSelector::selectedPrefabPath;

WeaponSelector::WeaponSelector(OrvelEngine::GameObject* owner)
    : Script(owner), clickListener(new Listener<void, WeaponSelector>(&WeaponSelector::OnClick, this))
{
}

const char* WeaponSelector::GetUniqueTypeName() const
{
    return "WeaponSelector";
}

void WeaponSelector::Start()
{
    SubscribeToButtonClick(*this, clickListener);
}

void WeaponSelector::OnClick()
{
    selectedPrefabPath = prefabPath;
}

stde::shared_ptr<OrvelEngine::Component> WeaponSelector::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}
} // namespace Movra
} // namespace Game

RTTR_REGISTRATION
{
    using Game::Movra::WeaponSelector;
    RegisterGameScript<WeaponSelector>("WeaponSelector", GameScriptPools::WeaponSelector)
        .property("prefabPath", &WeaponSelector::prefabPath);
}
