#pragma once
#include <type_traits>

#include <rttr/type>

#include "core/ObjectPool.h"
#include "core/SharedPtr.h"

namespace OrvelEngine
{
class Behavior;
class GameObject;

// What a clone takes of its original's behaviour part (the enabled switch and the started flag).
// A component that is no behaviour has neither, and its clone takes nothing of the kind.
enum class CloneSwitch
{
    FromOriginal, // the original's enabled flag, not started
    Fresh,        // as the pooled construction leaves it: enabled, not started
};

// Copies, from source to copy, every property the registry lists for type: its bases' first, each
// class's in the order it registers them. The behaviour's own switch ("isEnabled") is copied only
// with withSwitch.
void CopyRegisteredProperties(const rttr::type& type, rttr::instance source, rttr::instance copy,
                              bool withSwitch = true);

// The clone of a component whose registered properties are its state: a new T on newOwner from T's
// pool with the behaviour part of source as behaviour says and every property T registers; null
// when the pool is exhausted. A class that also keeps working state it does not register copies
// that onto the result.
template <class T>
stde::shared_ptr<T> CloneRegistered(const T& source, GameObject& newOwner,
                                    CloneSwitch behaviour = CloneSwitch::FromOriginal)
{
    stde::shared_ptr<T> copy = ObjectPool<T>::Create(&newOwner);
    if (!copy)
        return copy;
    const bool withSwitch = behaviour == CloneSwitch::FromOriginal;
    if constexpr (std::is_base_of<Behavior, T>::value)
    {
        if (withSwitch)
            source.CopyStateTo(*copy);
    }
    CopyRegisteredProperties(rttr::type::get<T>(), source, *copy, withSwitch);
    return copy;
}
} // namespace OrvelEngine
