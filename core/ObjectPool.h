#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "core/Object.h"
#include "core/SharedPtr.h"
#include "core/String.h"

// Per-class object pools.
//
// A pooled class T gets one block of `capacity` slots of ObjectPool<T>::slotSize bytes, reserved
// before main and linked into a last-in-first-out free list (a free slot holds the address of the
// next free slot in its first 8 bytes). Set a pool up with one line at namespace scope in the
// class's .cpp (the module must be an OBJECT library so the initialiser is linked in):
//
//     OBJECT_POOL(OrvelEngine::Transform, 79);
//
// Components are created already owned:
//
//     stde::shared_ptr<Transform> t = ObjectPool<Transform>::Create(owner);   // owner: GameObject*
//     if (t == nullptr) ... // the pool is exhausted: refuse the add
//
// Create takes the head slot, fills it with zero bytes, constructs T there with the given arguments
// (the owner GameObject* for components) and returns the first owner, whose deleter
// (ObjectPool<T>::Deleter) runs the complete destructor through the virtual destructor of the
// System::ISerializable part (or T's own destructor for other classes) and gives the slot back.
//
// Exhaustion (every slot in use, or a pool never set up): Create and Allocate return null and report
// "ObjectPool<Name> exhausted: all N slots are in use" through System::ObjectPoolReport. No memory
// outside the pool is ever handed out. Callers check for null.
//
// Classes that are created by their own allocation (GameObject, Tile, the editor windows) route
// their class operator new / delete here; declare the operator new noexcept, so that a new
// expression yields null (and constructs nothing) when the pool is exhausted:
//
//     static void* operator new(std::size_t) noexcept { return ObjectPool<GameObject>::Allocate(); }
//     static void operator delete(void* slot) { ObjectPool<GameObject>::Release(slot); }
//
// At program exit the storage of each pool is released whole; destructors of objects still in it
// do not run. Pools are used by the main thread only; nothing is synchronised.

namespace OrvelEngine
{
class GameObject;
}

namespace System
{
// Where an exhausted pool reports itself. Defaults to writing the message and a newline to stderr;
// the debug log connects it to Debug::LogError.
using ObjectPoolReportFunction = void (*)(const String& message);
extern ObjectPoolReportFunction ObjectPoolReport;
// The default: message and newline on stderr.
void WriteObjectPoolReportToStderr(const String& message);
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

    // Builds the pool: storage for capacity slots, slot i linked to slot i+1 and the last to null,
    // head at slot 0, and a step at program exit that frees the storage whole. Runs once; a second
    // call does nothing.
    static void Initialize()
    {
        if (storage != nullptr || capacity <= 0)
            return;
        storage = static_cast<unsigned char*>(
            ::operator new(static_cast<std::size_t>(capacity) * slotSize, std::align_val_t(slotAlignment)));
        for (std::int64_t i = 0; i < capacity; ++i)
        {
            void* next = i + 1 < capacity ? SlotAt(i + 1) : nullptr;
            std::memcpy(SlotAt(i), &next, sizeof(next));
        }
        head = SlotAt(0);
        std::atexit(&ReleaseStorage);
    }

    // Takes the head slot and fills it with zero bytes; null (and a report) when none is free.
    static void* Allocate() noexcept
    {
        if (head == nullptr)
        {
            ReportExhausted();
            return nullptr;
        }
        void* slot = head;
        void* next;
        std::memcpy(&next, slot, sizeof(next));
        head = next;
        std::memset(slot, 0, slotSize);
        return slot;
    }

    // Puts a slot back at the head of the free list. Null, or a pool already released at exit:
    // nothing.
    static void Release(void* slot) noexcept
    {
        if (slot == nullptr || storage == nullptr)
            return;
        std::memcpy(slot, &head, sizeof(head));
        head = slot;
    }

    // A new T in a zero-filled slot, constructed with args (the owner GameObject* for components)
    // and owned with Deleter; null when the pool is exhausted. A failing constructor gives the slot
    // back and propagates; a failing control-block allocation runs the deleter and propagates.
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
    // The index of the slot holding p, or -1 when p is not in this pool.
    static std::int64_t SlotIndex(const void* p) noexcept
    {
        const unsigned char* at = static_cast<const unsigned char*>(p);
        if (storage == nullptr || at < storage || at >= storage + static_cast<std::size_t>(capacity) * slotSize)
            return -1;
        return static_cast<std::int64_t>(static_cast<std::size_t>(at - storage) / slotSize);
    }
    // Walks the free list.
    static std::int64_t FreeCount() noexcept
    {
        std::int64_t count = 0;
        for (void* slot = head; slot != nullptr; ++count)
            std::memcpy(&slot, slot, sizeof(slot));
        return count;
    }

    // The exit step: frees the storage without running any destructor; storage and head are null
    // afterwards.
    static void ReleaseStorage() noexcept
    {
        if (storage != nullptr)
            ::operator delete(storage, std::align_val_t(slotAlignment));
        storage = nullptr;
        head = nullptr;
    }

private:
    static void ReportExhausted() noexcept
    {
        try
        {
            String message = "ObjectPool<" + System::Reflection::GetTypeName(System::Reflection::TypeInfo::get<T>()) +
                             "> exhausted: all " + std::to_string(capacity) + " slots are in use";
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
