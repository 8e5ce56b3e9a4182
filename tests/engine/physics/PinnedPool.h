#pragma once
#include <sys/mman.h>

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "core/ObjectPool.h"

namespace PhysicsTests
{
// Hands out the pool's slots from a fixed address for as long as it lives. The walks of the engine's
// address-keyed hash sets (broad-phase cells, neighbours, contacts) follow the objects' addresses, so
// with the slots pinned a whole physics run comes out the same in every process. The stride is fixed
// too, so a class that grows does not move its slots. Everything taken from it must be given back
// before it goes.
template <class T>
class PinnedPool
{
public:
    static constexpr std::size_t stride = 8192;
    static_assert(ObjectPool<T>::slotSize <= stride, "a slot does not fit the pinned stride");

    PinnedPool(std::uintptr_t base, std::size_t slots) : slots(slots)
    {
        if (ObjectPool<T>::FreeCount() != ObjectPool<T>::capacity)
        {
            ADD_FAILURE() << "the pool is in use: its slots cannot be pinned";
            return;
        }
        void* wanted = reinterpret_cast<void*>(base);
        void* mapped = mmap(wanted, slots * stride, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
        if (mapped != wanted)
        {
            if (mapped != MAP_FAILED)
                munmap(mapped, slots * stride);
            ADD_FAILURE() << "the fixed address is taken";
            return;
        }
        block = static_cast<unsigned char*>(mapped);
        for (std::size_t i = 0; i < slots; ++i)
        {
            void* next = i + 1 < slots ? block + (i + 1) * stride : nullptr;
            std::memcpy(block + i * stride, &next, sizeof(next));
        }
        savedHead = ObjectPool<T>::head;
        ObjectPool<T>::head = block;
    }

    ~PinnedPool()
    {
        if (block == nullptr)
            return;
        // A slot still in use would point into the unmapped block: keep the block then.
        if (ObjectPool<T>::FreeCount() != static_cast<std::int64_t>(slots))
        {
            ADD_FAILURE() << "pinned objects are still alive";
            return;
        }
        ObjectPool<T>::head = savedHead;
        munmap(block, slots * stride);
    }

    PinnedPool(const PinnedPool&) = delete;
    PinnedPool& operator=(const PinnedPool&) = delete;

private:
    std::size_t slots;
    unsigned char* block = nullptr;
    void* savedHead = nullptr;
};
} // namespace PhysicsTests
