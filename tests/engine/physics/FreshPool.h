#pragma once
#include <gtest/gtest.h>

#include "core/ObjectPool.h"

namespace PhysicsTests
{
// Links the pool's free slots in index order again, as set-up left them, so that what is built next
// takes slots 0, 1, 2 ... whatever earlier tests of the process took and gave back. The engine's hash
// sets key pooled objects by their slots, so a scene built on fresh pools runs the same in every
// process and in any selection of tests. Every slot must be free.
template <class T>
void RelinkInIndexOrder()
{
    if (ObjectPool<T>::FreeCount() != ObjectPool<T>::capacity)
    {
        ADD_FAILURE() << "the pool is in use: its free list cannot be put in order";
        return;
    }
    // Every slot from the first on counts as never handed out: linked implicitly, in index order.
    ObjectPool<T>::head = ObjectPool<T>::SlotAt(0);
    ObjectPool<T>::untouched = ObjectPool<T>::head;
}
} // namespace PhysicsTests
