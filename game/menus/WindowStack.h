#pragma once
#include "core/LinkedList.h"
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"
#include "game/menus/IGameWindow.h"

// The windows that are open right now, newest last, so that one key can close the topmost one. The
// operations are static and act on the stack that awoke last; without a live stack they do nothing.
// Every scene load empties the stack without closing anything: the old scene's windows go with it.
class WindowStack : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    // One open window. A window that is a pooled component is watched, so that one destroyed while
    // still on the stack is skipped instead of being called again.
    struct Entry
    {
        IGameWindow* window;                     // never null; not owned
        stde::observer_ptr<System::Object> life; // the window's component; empty when unwatched
        bool watched;                            // life tells whether the window still exists

        bool Alive() const { return !watched || !life.expired(); }
    };

    explicit WindowStack(OrvelEngine::GameObject* owner);
    ~WindowStack() override = default;

    // A clone starts with no windows.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Becomes the instance and listens for scene loads.
    void Awake() override;

    // Opens the window and puts it on top; nothing for null or for a window already on the stack.
    static void Push(IGameWindow* window);
    // Closes the window and takes it off the stack, wherever it stands; nothing when it is not there.
    static void Remove(IGameWindow* window);
    // Closes the newest live window and takes it off; nothing when the stack is empty.
    static void Pop();
    // The live windows of the live stack; 0 without a stack.
    static int OpenCount();

    // Forgets every window without closing any.
    void OnSceneLoaded();

    // The stack that awoke last; expired when it was destroyed.
    static stde::observer_ptr<WindowStack> instance;

    // Bound to OnSceneLoaded; subscribed to the scene manager's load event by Awake.
    stde::shared_ptr<Listener<void, WindowStack>> sceneLoadedListener;
    // The open windows in the order they were pushed; the last one is the top.
    System::Collections::Generic::LinkedList<Entry> windows;

private:
    // The live stack, or null.
    static WindowStack* Live();
    // Drops the entries whose window died.
    void DropDead();
    bool Holds(IGameWindow* window) const;
};
