/*
 * Turns a button click into a window stack call. Awake looks the window up by name, Start
 * subscribes to the button, and OnClick pushes, removes or pops depending on close and on whether
 * the window still lives.
 */
#include "game/scripts/flow/ClickedWindowOpen.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/ButtonClick.h"
#include "game/menus/IGameWindow.h"
#include "game/menus/WindowStack.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

ClickedWindowOpen::ClickedWindowOpen(OrvelEngine::GameObject* owner)
    : Script(owner), clickListener(new Listener<void, ClickedWindowOpen>(&ClickedWindowOpen::OnClick, this))
{
}

stde::shared_ptr<OrvelEngine::Component> ClickedWindowOpen::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void ClickedWindowOpen::Awake()
{
    Script::Awake();
    OrvelEngine::GameObject* found = OrvelEngine::GameObject::Find(window);
    if (found == nullptr)
        return;
    targetWindow = found->GetComponent<IGameWindow>();
    // The interface pointer cannot tell when its window dies, so the same object is also observed
    // as a System::Object. If the cast fails, targetLife stays empty and LiveTarget treats the
    // window as gone.
    System::Object* life = dynamic_cast<System::Object*>(targetWindow);
    targetLife = life != nullptr ? life->observer_from_this() : stde::observer_ptr<System::Object>();
}

void ClickedWindowOpen::Start()
{
    SubscribeToButtonClick(*this, clickListener);
}

IGameWindow* ClickedWindowOpen::LiveTarget() const
{
    return targetWindow != nullptr && !targetLife.expired() ? targetWindow : nullptr;
}

// Without a live window an opening click does nothing, whereas a closing one falls back to the top
// of the stack.
void ClickedWindowOpen::OnClick()
{
    IGameWindow* target = LiveTarget();
    if (target != nullptr)
    {
        if (close)
            WindowStack::Remove(target);
        else
            WindowStack::Push(target);
    }
    else if (close)
        WindowStack::Pop();
}

RTTR_REGISTRATION
{
    RegisterGameScript<ClickedWindowOpen>("ClickedWindowOpen", GameScriptPools::ClickedWindowOpen)
        .property("close", &ClickedWindowOpen::close)
        .property("window", &ClickedWindowOpen::window);
}
