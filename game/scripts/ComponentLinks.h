#pragma once
#include "core/SharedPtr.h"

// The game scripts keep the components they found as observers, which tell when one has ended.
namespace ComponentLinks
{
// An observer of component; empty for null.
template <class T>
stde::observer_ptr<T> Observe(T* component)
{
    return component != nullptr ? component->template observer_from_this<T>() : stde::observer_ptr<T>();
}

// What observer points at while it lives; null once it has ended (or was never set).
template <class T>
T* Live(const stde::observer_ptr<T>& observer)
{
    return observer.expired() ? nullptr : observer.get();
}
} // namespace ComponentLinks
