#pragma once
#include "core/Event.h"
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/Singleton.h"

namespace OrvelEngine
{
// Turns the window's focus and size messages into events. The window procedure fires them from inside
// the message pump; listeners are told in the order they subscribed (at start-up the application
// first, then the screen).
class InterruptManager : public Orvel::Singleton<InterruptManager>
{
public:
    InterruptManager();
    ~InterruptManager() override = default;

    static void AddFocusLostListener(const stde::observer_ptr<ListenerBase<void>>& listener);
    static void AddFocusGainedListener(const stde::observer_ptr<ListenerBase<void>>& listener);
    static void AddWindowChangedListener(const stde::observer_ptr<ListenerBase<void>>& listener);
    static void FireWindowChanged();

    stde::shared_ptr<Event<void>> focusLost;     // keyboard focus lost, unless running in background
    stde::shared_ptr<Event<void>> focusGained;   // keyboard focus gained, unless running in background
    stde::shared_ptr<Event<void>> windowChanged; // every resize, and focus gained unless in background
};
} // namespace OrvelEngine
