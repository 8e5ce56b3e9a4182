/*
 * Forwards static calls to three argument-less events owned by the singleton, so the instance must
 * exist before a listener subscribes. Only the window change has a firing method here; the focus
 * events are reached through their public fields.
 */
#include "engine/runtime/InterruptManager.h"

namespace OrvelEngine
{
InterruptManager::InterruptManager()
    : focusLost(new Event<void>()), focusGained(new Event<void>()), windowChanged(new Event<void>())
{
}

void InterruptManager::AddFocusLostListener(const stde::observer_ptr<ListenerBase<void>>& listener)
{
    instance->focusLost->Subscribe(listener);
}

void InterruptManager::AddFocusGainedListener(const stde::observer_ptr<ListenerBase<void>>& listener)
{
    instance->focusGained->Subscribe(listener);
}

void InterruptManager::AddWindowChangedListener(const stde::observer_ptr<ListenerBase<void>>& listener)
{
    instance->windowChanged->Subscribe(listener);
}

void InterruptManager::FireWindowChanged()
{
    instance->windowChanged->Invoke();
}
} // namespace OrvelEngine
