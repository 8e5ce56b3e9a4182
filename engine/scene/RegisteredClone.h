#pragma once
#include <rttr/type>

#include "core/ObjectPool.h"
#include "core/SharedPtr.h"

namespace OrvelEngine
{
class GameObject;

// Copies, from source to copy, every property the registry lists for type: its bases' first, each
// class's in the order it registers them.
void CopyRegisteredProperties(const rttr::type& type, rttr::instance source, rttr::instance copy);

// The clone of a behaviour whose registered properties are its state: a new T on newOwner from T's
// pool with the behaviour part of source (the same enabled flag, not started) and every property T
// registers; null when the pool is exhausted. A class that also keeps working state it does not
// register copies that onto the result.
template <class T>
stde::shared_ptr<T> CloneRegistered(const T& source, GameObject& newOwner)
{
    stde::shared_ptr<T> copy = ObjectPool<T>::Create(&newOwner);
    if (!copy)
        return copy;
    source.CopyStateTo(*copy);
    CopyRegisteredProperties(rttr::type::get<T>(), source, *copy);
    return copy;
}
} // namespace OrvelEngine
