/*
 * Keeps an ordered list of open windows and opens or closes them through their interface. The
 * static operations first find the live stack, and Push, Remove and Pop then drop entries whose
 * window has died before they touch the list. Open and Close can run foreign code that changes the
 * list or destroys the stack, so each operation checks the stack again after such a call. A scene
 * load empties the list through the listener that Awake subscribes.
 */
#include "game/menus/WindowStack.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/Observers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/SceneManager.h"
#include "game/scripts/GameScriptRegistration.h"

stde::observer_ptr<WindowStack> WindowStack::instance;

WindowStack::WindowStack(OrvelEngine::GameObject* owner)
    : Script(owner), sceneLoadedListener(new Listener<void, WindowStack>(&WindowStack::OnSceneLoaded, this))
{
}

stde::shared_ptr<OrvelEngine::Component> WindowStack::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void WindowStack::Awake()
{
    // A later stack simply replaces an earlier one here; the earlier one's list is not carried
    // over.
    instance = observer_from_this<WindowStack>();
    using OrvelEngine::SceneManagement::SceneManager;
    // Without a scene manager or its event nothing is subscribed, and the list is then not emptied
    // on scene loads.
    if (SceneManager::instance != nullptr && SceneManager::instance->sceneLoaded)
        SceneManager::instance->sceneLoaded->Subscribe(sceneLoadedListener);
}

WindowStack* WindowStack::Live()
{
    return Observers::Live(instance);
}

void WindowStack::DropDead()
{
    System::Collections::Generic::LinkedList<Entry> live;
    for (const Entry& entry : windows)
        if (entry.Alive())
            live.AddLast(entry);
    windows = live;
}

bool WindowStack::Holds(IGameWindow* window) const
{
    for (const Entry& entry : windows)
        if (entry.window == window)
            return true;
    return false;
}

void WindowStack::Push(IGameWindow* window)
{
    WindowStack* stack = Live();
    if (stack == nullptr || window == nullptr)
        return;
    // Dead entries go first, so a new window at a dead one's address is not taken for a duplicate.
    stack->DropDead();
    if (stack->Holds(window))
        return;
    Entry entry{window, stde::observer_ptr<System::Object>(), false};
    if (System::Object* object = dynamic_cast<System::Object*>(window))
    {
        // An object without a living owner gives an expired observer. watched then stays false,
        // and Alive reports true instead of treating the window as dead.
        entry.life = object->observer_from_this();
        entry.watched = !entry.life.expired();
    }
    // The entry is added only after Open returns, so windows that Open itself pushes end up below
    // this one.
    window->Open();
    // Open may have run scripts that destroyed this stack.
    if (Live() == stack)
        stack->windows.AddLast(entry);
}

void WindowStack::Remove(IGameWindow* window)
{
    WindowStack* stack = Live();
    if (stack == nullptr || window == nullptr)
        return;
    stack->DropDead();
    if (!stack->Holds(window))
        return;
    // The window is still listed while Close runs, so a Push of it from inside Close is ignored.
    window->Close();
    // Found again after Close: Close may have changed the list or destroyed the stack.
    if (Live() != stack)
        return;
    System::Collections::Generic::LinkedList<Entry> kept;
    for (const Entry& entry : stack->windows)
        if (entry.window != window)
            kept.AddLast(entry);
    stack->windows = kept;
}

void WindowStack::Pop()
{
    WindowStack* stack = Live();
    if (stack == nullptr)
        return;
    stack->DropDead();
    if (stack->windows.Count() == 0)
        return;
    // DropDead has just run, so the last entry is live. After Close the pointer is only compared,
    // never followed, as the window may be gone.
    IGameWindow* top = stack->windows.Last().window;
    top->Close();
    if (Live() != stack)
        return;
    // The top is taken off by identity, in case Close pushed or removed windows.
    System::Collections::Generic::LinkedList<Entry> kept;
    bool removed = false;
    System::Collections::Generic::LinkedList<Entry> reversed;
    for (const Entry& entry : stack->windows)
        reversed.AddFirst(entry);
    // Walking from the newest end drops only the newest matching entry. If Close pushed D onto A,
    // B, C, the walk keeps D, skips C and keeps B and A; AddFirst restores the order A, B, D.
    for (const Entry& entry : reversed)
    {
        if (!removed && entry.window == top)
        {
            removed = true;
            continue;
        }
        kept.AddFirst(entry);
    }
    stack->windows = kept;
}

int WindowStack::OpenCount()
{
    WindowStack* stack = Live();
    if (stack == nullptr)
        return 0;
    int count = 0;
    // Dead entries are skipped but left in the list.
    for (const Entry& entry : stack->windows)
        if (entry.Alive())
            ++count;
    return count;
}

void WindowStack::OnSceneLoaded()
{
    windows.Clear();
}

RTTR_REGISTRATION
{
    RegisterGameScript<WindowStack>("WindowStack", 255);
}
