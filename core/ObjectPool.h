#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/Object.h"
#include "core/SharedPtr.h"
#include "core/String.h"

// Per-class object pools.
//
// A pooled class T gets one block of `capacity` slots of ObjectPool<T>::slotSize bytes, reserved
// before main and linked into a last-in-first-out free list (a free slot holds the address of the
// next free slot in its first 8 bytes). The block's slots that were never handed out are linked
// implicitly, each to the next in index order, without being written: the system backs a page of
// the block with memory only once a slot on it is used, so the pools hold the memory of the objects
// that were made, not of their whole capacity. Set a pool up with one line at namespace scope in the
// class's .cpp (the module must be an OBJECT library so the initialiser is linked in):
//
//     OBJECT_POOL(OrvelEngine::Transform, 79);
//
// Components are created already owned:
//
//     stde::shared_ptr<Transform> t = ObjectPool<Transform>::Create(owner);   // owner: GameObject*
//
// Create takes the head slot, fills it with zero bytes, constructs T there with the given arguments
// (the owner GameObject* for components) and returns the first owner, whose deleter
// (ObjectPool<T>::Deleter) runs the complete destructor through the virtual destructor of the
// System::ISerializable part (or T's own destructor for other classes) and gives the slot back.
//
// Overflow: a creation while every slot is in use is served from ordinary memory instead of being
// refused. Such slots come in chunks allocated on demand (each twice the size of the last) and are
// never given back to the heap before exit: a released overflow slot goes on a free list of its
// own, so the pool's block is always used first and an address keeps meaning the same slot for the
// whole run. The first overflow of a class reports "ObjectPool<Name> overflowed: all N slots are in
// use; further objects come from ordinary memory" through System::ObjectPoolReport, once per class
// and run. Create and Allocate return null only when no memory is left at all, or for a pool whose
// storage is gone (released at exit, or never set up), which reports itself.
//
// Stable keys: every slot has a key that does not depend on where memory happens to lie: the slot
// index for the block's slots, capacity + n for the n-th overflow slot ever made. The same program
// doing the same things gets the same keys in every run, whatever the address randomisation does;
// the engine's hash tables hash pointers to pooled objects by it (HashAddress in HashTable.h).
//
// Classes that are created by their own allocation (GameObject, Tile, the editor windows) route
// their class operator new / delete here; declare the operator new noexcept, so that a new
// expression yields null (and constructs nothing) when the pool cannot serve:
//
//     static void* operator new(std::size_t) noexcept { return ObjectPool<GameObject>::Allocate(); }
//     static void operator delete(void* slot) { ObjectPool<GameObject>::Release(slot); }
//
// At program exit the storage of each pool, overflow chunks included, is released whole;
// destructors of objects still in it do not run. Pools are used by the main thread only; nothing is
// synchronised.

namespace OrvelEngine
{
class GameObject;
}

namespace System
{
// Where a pool reports its overflow (or a creation it cannot serve). Defaults to writing the
// message and a newline to stderr; the debug log connects it to Debug::LogWarning.
using ObjectPoolReportFunction = void (*)(const String& message);
extern ObjectPoolReportFunction ObjectPoolReport;
// The default: message and newline on stderr.
void WriteObjectPoolReportToStderr(const String& message);

// A run of slots of one pool: its block, or one of its overflow chunks. The slot at begin +
// i * slotSize has the key firstKey + i; salt tells the classes apart (a hash of the class name).
struct PoolBlock
{
    std::uintptr_t begin;
    std::uintptr_t end;
    std::size_t slotSize;
    std::int64_t firstKey;
    std::uint64_t salt;
};
// The pools enter and leave their runs of slots here.
void RegisterPoolBlock(const PoolBlock& block) noexcept;
void UnregisterPoolBlock(std::uintptr_t begin) noexcept;
// FindPooledObjectKey (declared with the hash tables, which hash pooled objects by it) looks
// addresses up among them.
} // namespace System

// Step 6 of creation, for the classes that need it (the UI graphics add "RectTransform" to their
// required component names). Specialise Run for T; it runs after the owner took the object, and if
// it throws the owner is released (the slot goes back) and the failure propagates.
template <class T>
struct ObjectPoolAfterCreate
{
    static void Run(T&) {}
};

template <class T>
class ObjectPool
{
public:
    static constexpr std::size_t slotAlignment = alignof(T) > alignof(void*) ? alignof(T) : alignof(void*);
    // Large enough and aligned for one T, and for the free-list link.
    static constexpr std::size_t slotSize =
        ((sizeof(T) > sizeof(void*) ? sizeof(T) : sizeof(void*)) + slotAlignment - 1) / slotAlignment * slotAlignment;

    // The class's capacity (set by OBJECT_POOL before Initialize); the storage; the free-list head
    // (null when every slot is in use).
    static inline std::int64_t capacity = 0;
    static inline unsigned char* storage = nullptr;
    static inline void* head = nullptr;
    // The first slot of the block never handed out: it and every slot after it are free, and their
    // links (each to the next in index order, the last to null) are implied, not written; null once
    // every slot of the block was handed out.
    static inline void* untouched = nullptr;

    // Overflow slots ever made (their keys run from capacity to capacity + overflowSlots - 1), and
    // the head of the free list of those not in use.
    static inline std::int64_t overflowSlots = 0;
    static inline void* overflowHead = nullptr;

    // Deletes a pooled object: nothing for null; otherwise the complete destructor (through the
    // ISerializable part when T has one), then Release.
    struct Deleter
    {
        void operator()(T* object) const noexcept
        {
            if (object == nullptr)
                return;
            if constexpr (std::is_base_of<System::ISerializable, T>::value)
                static_cast<System::ISerializable*>(object)->~ISerializable();
            else
                object->~T();
            ObjectPool<T>::Release(object);
        }
    };

    // Builds the pool: storage for capacity slots, slot i linked to slot i+1 and the last to null
    // (implicitly, see untouched), head at slot 0, and a step at program exit that frees the storage
    // whole. Runs once; a second call does nothing.
    static void Initialize()
    {
        if (storage != nullptr || capacity <= 0)
            return;
        storage = static_cast<unsigned char*>(
            ::operator new(static_cast<std::size_t>(capacity) * slotSize, std::align_val_t(slotAlignment)));
        head = SlotAt(0);
        untouched = head;
        System::RegisterPoolBlock(BlockOf(storage, capacity, 0));
        std::atexit(&ReleaseStorage);
    }

    // Takes the head slot (an overflow slot when the block is full) and fills it with zero bytes;
    // null (and a report) when the pool cannot serve at all.
    static void* Allocate() noexcept
    {
        void* slot = nullptr;
        if (head != nullptr)
            slot = Pop(head);
        else if (storage == nullptr)
            Report("> has no storage: nothing can be created");
        else
            slot = TakeOverflowSlot();
        if (slot != nullptr)
            std::memset(slot, 0, slotSize);
        return slot;
    }

    // Puts a slot back at the head of the free list it came from. Null, or a pool already released
    // at exit: nothing.
    static void Release(void* slot) noexcept
    {
        if (slot == nullptr || storage == nullptr)
            return;
        if (SlotIndex(slot) < 0 && FindChunk(slot) != nullptr)
            Push(overflowHead, slot);
        else
            Push(head, slot);
    }

    // A new T in a zero-filled slot, constructed with args (the owner GameObject* for components)
    // and owned with Deleter; null only when the pool cannot serve. A failing constructor gives the
    // slot back and propagates; a failing control-block allocation runs the deleter and propagates.
    template <class... Args>
    static stde::shared_ptr<T> Create(Args&&... args)
    {
        stde::shared_ptr<T> result;
        void* slot = Allocate();
        if (slot == nullptr)
            return result;
        T* object;
        try
        {
            object = ::new (slot) T(std::forward<Args>(args)...);
        }
        catch (...)
        {
            Release(slot);
            throw;
        }
        result = stde::shared_ptr<T>(object, Deleter());
        try
        {
            ObjectPoolAfterCreate<T>::Run(*object);
        }
        catch (...)
        {
            result.reset();
            throw;
        }
        return result;
    }

    // The owner given by reference (the runtime's form): the same as Create(&owner).
    static stde::shared_ptr<T> Create(OrvelEngine::GameObject& owner) { return Create(&owner); }

    // ---- inspection (tests, diagnostics) ----

    static void* SlotAt(std::int64_t index) noexcept
    {
        return storage + static_cast<std::size_t>(index) * slotSize;
    }
    // The index of the slot holding p, or -1 when p is not in this pool's block.
    static std::int64_t SlotIndex(const void* p) noexcept
    {
        const unsigned char* at = static_cast<const unsigned char*>(p);
        if (storage == nullptr || at < storage || at >= storage + static_cast<std::size_t>(capacity) * slotSize)
            return -1;
        return static_cast<std::int64_t>(static_cast<std::size_t>(at - storage) / slotSize);
    }
    // The stable key of the slot holding p: its index in the block, capacity + n for the n-th
    // overflow slot; -1 when p is in neither.
    static std::int64_t StableKey(const void* p) noexcept
    {
        const std::int64_t index = SlotIndex(p);
        if (index >= 0)
            return index;
        const Chunk* chunk = FindChunk(p);
        if (chunk == nullptr)
            return -1;
        const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(SlotsOf(chunk));
        return chunk->firstKey + static_cast<std::int64_t>(offset / slotSize);
    }
    // Walks the free list of the block.
    static std::int64_t FreeCount() noexcept { return CountFrom(head); }
    // Walks the free list of the overflow slots.
    static std::int64_t OverflowFreeCount() noexcept { return CountFrom(overflowHead); }

    // The exit step: frees the storage and the overflow chunks without running any destructor;
    // storage and heads are null afterwards.
    static void ReleaseStorage() noexcept
    {
        if (storage != nullptr)
        {
            System::UnregisterPoolBlock(reinterpret_cast<std::uintptr_t>(storage));
            ::operator delete(storage, std::align_val_t(slotAlignment));
        }
        while (chunks != nullptr)
        {
            Chunk* next = chunks->next;
            System::UnregisterPoolBlock(reinterpret_cast<std::uintptr_t>(SlotsOf(chunks)));
            ::operator delete(chunks, std::align_val_t(slotAlignment));
            chunks = next;
        }
        storage = nullptr;
        head = nullptr;
        untouched = nullptr;
        overflowHead = nullptr;
        overflowSlots = 0;
    }

private:
    // An overflow chunk: this header, then `slots` slots.
    struct Chunk
    {
        Chunk* next;
        std::int64_t slots;
        std::int64_t firstKey;
    };
    static constexpr std::size_t chunkHeaderSize = (sizeof(Chunk) + slotAlignment - 1) / slotAlignment * slotAlignment;
    static inline Chunk* chunks = nullptr; // newest first
    static inline bool overflowReported = false;

    static unsigned char* SlotsOf(const Chunk* chunk) noexcept
    {
        return reinterpret_cast<unsigned char*>(const_cast<Chunk*>(chunk)) + chunkHeaderSize;
    }

    static const Chunk* FindChunk(const void* p) noexcept
    {
        const unsigned char* at = static_cast<const unsigned char*>(p);
        for (const Chunk* chunk = chunks; chunk != nullptr; chunk = chunk->next)
        {
            const unsigned char* slots = SlotsOf(chunk);
            if (at >= slots && at < slots + static_cast<std::size_t>(chunk->slots) * slotSize)
                return chunk;
        }
        return nullptr;
    }

    static void LinkSlots(unsigned char* slots, std::int64_t count) noexcept
    {
        for (std::int64_t i = 0; i < count; ++i)
        {
            void* next = i + 1 < count ? slots + static_cast<std::size_t>(i + 1) * slotSize : nullptr;
            std::memcpy(slots + static_cast<std::size_t>(i) * slotSize, &next, sizeof(next));
        }
    }

    static System::PoolBlock BlockOf(unsigned char* slots, std::int64_t count, std::int64_t firstKey) noexcept
    {
        const char* name = typeid(T).name();
        const std::uint64_t salt =
            System::Collections::Generic::Fnv1a(reinterpret_cast<const unsigned char*>(name), std::strlen(name));
        const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(slots);
        return System::PoolBlock{begin, begin + static_cast<std::size_t>(count) * slotSize, slotSize, firstKey, salt};
    }

    static void* Pop(void*& list) noexcept
    {
        void* slot = list;
        list = Next(slot);
        if (slot == untouched)
            untouched = list;
        return slot;
    }

    // The link of a free slot: written, or implicit from the untouched one to the end of the block.
    static void* Next(void* slot) noexcept
    {
        const std::int64_t index = SlotIndex(slot);
        if (untouched != nullptr && index >= SlotIndex(untouched))
            return index + 1 < capacity ? SlotAt(index + 1) : nullptr;
        void* next;
        std::memcpy(&next, slot, sizeof(next));
        return next;
    }

    static void Push(void*& list, void* slot) noexcept
    {
        std::memcpy(slot, &list, sizeof(list));
        list = slot;
    }

    static std::int64_t CountFrom(void* slot) noexcept
    {
        std::int64_t count = 0;
        for (; slot != nullptr; ++count)
            slot = Next(slot);
        return count;
    }

    // The first overflow of the run reports itself; a new chunk is made when no overflow slot is free.
    static void* TakeOverflowSlot() noexcept
    {
        if (!overflowReported)
        {
            overflowReported = true;
            Report("> overflowed: all " + std::to_string(capacity) +
                   " slots are in use; further objects come from ordinary memory");
        }
        if (overflowHead == nullptr && !AddChunk())
            return nullptr;
        return Pop(overflowHead);
    }

    // A chunk twice the size of the last (the first a quarter of the capacity, at least 16 slots),
    // its slots linked in index order.
    static bool AddChunk() noexcept
    {
        const std::int64_t slots = chunks == nullptr ? std::max<std::int64_t>(16, capacity / 4) : chunks->slots * 2;
        void* memory = ::operator new(chunkHeaderSize + static_cast<std::size_t>(slots) * slotSize,
                                      std::align_val_t(slotAlignment), std::nothrow);
        if (memory == nullptr)
        {
            Report("> overflowed and no memory is left: the object is not created");
            return false;
        }
        Chunk* chunk = ::new (memory) Chunk{chunks, slots, capacity + overflowSlots};
        chunks = chunk;
        overflowSlots += slots;
        LinkSlots(SlotsOf(chunk), slots);
        overflowHead = SlotsOf(chunk);
        System::RegisterPoolBlock(BlockOf(SlotsOf(chunk), slots, chunk->firstKey));
        return true;
    }

    // "ObjectPool<Name>" and the rest, through the report hook.
    static void Report(const char* rest) noexcept { Report(String(rest)); }
    static void Report(const String& rest) noexcept
    {
        try
        {
            String message = "ObjectPool<" + System::Reflection::GetTypeName(System::Reflection::TypeInfo::get<T>()) + rest;
            if (System::ObjectPoolReport != nullptr)
                System::ObjectPoolReport(message);
        }
        catch (...)
        {
        }
    }
};

// Sets up the pool of Type with the given capacity among the static initialisers (one line at
// namespace scope in the class's .cpp).
#define OBJECT_POOL_CAT2(a, b) a##b
#define OBJECT_POOL_CAT(a, b) OBJECT_POOL_CAT2(a, b)
#define OBJECT_POOL(Type, Capacity)                                                                          \
    [[maybe_unused]] static const bool OBJECT_POOL_CAT(objectPoolSetUp_, __LINE__) = []() {                                  \
        ObjectPool<Type>::capacity = (Capacity);                                                             \
        ObjectPool<Type>::Initialize();                                                                      \
        return true;                                                                                         \
    }()
