#pragma once
#include <cstring>
#include <new>

namespace Orvel
{
// The base of every engine and editor service. A class T derives from Singleton<T>
// alone, first; it exists at most once and is reached through Singleton<T>::instance, its only
// owner. Nothing creates a service on demand: the front end (and the editor system for its two)
// instantiates and destroys each service explicitly.
//
//     class Time : public Orvel::Singleton<Time> { ... };
//     Time::Instantiate();   ...   Time::instance->...   ...   Time::Destroy();
//
// A service's constructor may be private when the class befriends Orvel::Singleton<T>.
template <class T>
class Singleton
{
public:
    // The only virtual operation; it does not touch instance.
    virtual ~Singleton() = default;

    // When instance is null: a new T whose storage is all zero bytes before T's constructor runs
    // (so every field the constructor leaves alone is zero, false, null). When instance is set:
    // nothing (no second object, the first one is not initialised again).
    static void Instantiate()
    {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned services are not supported");
        if (instance != nullptr)
            return;
        void* storage = ::operator new(sizeof(T));
        std::memset(storage, 0, sizeof(T));
        try
        {
            instance = ::new (storage) T();
        }
        catch (...)
        {
            ::operator delete(storage);
            throw;
        }
    }

    // When instance is set: destroys the object (T's destructor, then the base's) and frees it.
    // instance is null afterwards in every case. During T's destructor instance still points at it.
    static void Destroy()
    {
        if (instance != nullptr)
        {
            T* object = instance;
            object->~T();
            ::operator delete(static_cast<void*>(object));
        }
        instance = nullptr;
    }

    // Null before T is instantiated and again after it is destroyed. Plain field, no lock.
    static inline T* instance = nullptr;

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};
} // namespace Orvel
