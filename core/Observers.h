#pragma once
#include <type_traits>
#include <utility>

#include "core/SharedPtr.h"

// Links kept as observers, which tell when what they point at has ended.
namespace Observers
{
template <class T, class = void>
struct HasSelfObserver : std::false_type
{
};
template <class T>
struct HasSelfObserver<T, std::void_t<decltype(std::declval<T&>().template observer_from_this<T>())>>
    : std::true_type
{
};

// An observer of object, made from its self observer; empty for null. An object whose self observer
// is not public (a game object) is observed through an owner of it.
template <class T>
stde::observer_ptr<T> Observe(T* object)
{
    if (object == nullptr)
        return stde::observer_ptr<T>();
    if constexpr (HasSelfObserver<T>::value)
        return object->template observer_from_this<T>();
    else
        return stde::observer_ptr<T>(object->SharedFromThis());
}

// What observer points at while it lives; null once it has ended (or was never set).
template <class T>
T* Live(const stde::observer_ptr<T>& observer)
{
    return observer.expired() ? nullptr : observer.get();
}
} // namespace Observers
