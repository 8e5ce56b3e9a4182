#pragma once
#include <type_traits>

#include "core/List.h"
#include "core/Listener.h"
#include "core/Object.h"
#include "core/SharedPtr.h"

// A multicast callback. The event holds observers of its listeners, never owners, and each
// subscriber owns its listener; a dead listener is skipped and dropped at the next firing.
//
// An event is always created with new and owned through stde::shared_ptr<Event<T>> from the start:
// a firing watches the event's own self observer to notice a listener destroying the event (for
// example by destroying its owner), and stops at once when that happens.
//
//     stde::shared_ptr<Event<void>> focusLost(new Event<void>());
//     listener = stde::shared_ptr<Listener<void, Screen>>(new Listener<void, Screen>(&Screen::OnFocusLost, this));
//     focusLost->Subscribe(listener);
template <class T>
class Event : public System::Object
{
public:
    using Entry = stde::observer_ptr<ListenerBase<T>>;

    // In subscription order. Owners may empty it directly (the awake event is emptied right after
    // it fires); subscribing is an append, with no test for duplicates.
    System::Collections::Generic::List<Entry> listeners;

    // Appends an observer of the listener: a listener subscribed twice is called twice.
    void Subscribe(const Entry& listener) { listeners.Add(listener); }

    // Calls every listener that is alive at its turn, in list order, with the argument (as const T&,
    // which is the plain reference for the reference kinds). U only switches the form off for
    // void; it is never deduced from the argument.
    template <class U = T, std::enable_if_t<!std::is_void<U>::value, int> = 0>
    void Invoke(const std::enable_if_t<true, U>& argument)
    {
        Fire([&argument](ListenerBase<T>& listener) { listener.Invoke(argument); });
    }

    template <class U = T, std::enable_if_t<std::is_void<U>::value, int> = 0>
    void Invoke()
    {
        Fire([](ListenerBase<T>& listener) { listener.Invoke(); });
    }

private:
    // The firing rules:
    // - the entries present when the firing starts are the ones it considers; a listener
    //   subscribed by one of the calls waits for the next firing;
    // - liveness is tested right before each call, so a listener killed by an earlier one is not
    //   called;
    // - when a call destroyed the event, nothing of it is touched again (no calls, no pruning);
    // - at the end the entries found dead are pruned, matched by control block: an entry of a new
    //   listener that sits at a dead listener's former address is kept.
    template <class Call>
    void Fire(const Call& call)
    {
        if (listeners.Count() == 0)
            return;
        // Keeps the event's control block (not the event) alive through the firing.
        const stde::observer_ptr<System::Object> self = observer_from_this();
        // A copy, so that whatever the calls do to the list (append, clear, a nested firing that
        // prunes) the walk stays over the entries of this moment.
        const System::Collections::Generic::List<Entry> snapshot = listeners;
        System::Collections::Generic::List<Entry> dead;
        for (const Entry& entry : snapshot)
        {
            if (stde::shared_ptr<ListenerBase<T>> listener = entry.lock())
                call(*listener); // the owner taken here keeps the listener whole through its own call
            else
                dead.Add(entry);
            if (self.expired())
                return;
        }
        Prune(dead);
    }

    // One stable pass over the list, keeping every entry whose control block is none of the dead
    // entries' blocks.
    void Prune(const System::Collections::Generic::List<Entry>& dead)
    {
        if (dead.Count() == 0)
            return;
        auto isDead = [&dead](const Entry& entry) {
            for (const Entry& d : dead)
                if (d._Block() == entry._Block())
                    return true;
            return false;
        };
        auto write = listeners.begin();
        while (write != listeners.end() && !isDead(*write))
            ++write;
        if (write == listeners.end())
            return;
        for (auto read = write + 1; read != listeners.end(); ++read)
            if (!isDead(*read))
                *write++ = std::move(*read);
        listeners.Erase(write, listeners.end());
    }
};
