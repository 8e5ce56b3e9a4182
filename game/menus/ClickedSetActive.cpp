/*
 * Start subscribes to the button; each click then finds the target by name and gives it the state
 * in setIsActive. That state is fixed, not toggled, so a second click asks for the same again, and
 * a target that is not found makes the click do nothing.
 */
#include "game/menus/ClickedSetActive.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/ButtonClick.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
// With setIsActive false from here, a script whose property is not set hides its target.
ClickedSetActive::ClickedSetActive(OrvelEngine::GameObject* owner)
    : Script(owner),
      setIsActive(false),
      clickListener(new Listener<void, ClickedSetActive>(&ClickedSetActive::OnClick, this))
{
}

stde::shared_ptr<OrvelEngine::Component> ClickedSetActive::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void ClickedSetActive::Start()
{
    SubscribeToButtonClick(*this, clickListener);
}

void ClickedSetActive::OnClick()
{
    // Looked up at each click, so a target made after the start is found.
    if (OrvelEngine::GameObject* found = OrvelEngine::GameObject::Find(target))
        found->SetActive(setIsActive);
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::ClickedSetActive;
    RegisterGameScript<ClickedSetActive>("ClickedSetActive", 512)
        .property("setIsActive", &ClickedSetActive::setIsActive)
        .property("target", &ClickedSetActive::target);
}
