#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/HashTable.h"

// The engine's own pointer library.
//
//   stde::shared_ptr<T>    owning pointer: the object and a control block allocated apart from it,
//                          holding a use count and a weak count (both std::atomic, both start at 1).
//   stde::observer_ptr<T>  weak pointer that keeps its raw pointer after the object died: test
//                          expired() before every use of get() / -> / *. Equality and hashing go by
//                          the stored pointer alone, alive or expired.
//   stde::enable_observer_from_this<System::Object>   the self observer (a virtual base of
//                          System::Object); bound by the first owner that takes the object.
//   stde::enable_shared_from_this<System::Object>     adds shared_from_this (game objects and
//                          components only); throws the const char* "bad_weak_ptr" when no live
//                          owner holds the object.
//
// Rules worth knowing:
// - shared_ptr<T>(p) with a raw pointer always allocates a block, also for a null p (use 1, weak 1);
//   shared_ptr<T>() and shared_ptr<T>(nullptr) are empty (no block).
// - Taking an object derived from System::Object binds its self observer unless it already
//   observes a live owner: a freshly taken object stands at use 1, weak 2.
// - Never take the same raw object twice; copy an owner or use shared_from_this.
// - lock() on an expired observer gives an empty owner (no exception). Converting an observer
//   into an observer of a base type goes through lock(): an expired source gives an EMPTY result
//   (null pointer), not an expired one.
// - There is no operator bool on observers on purpose: write !o.expired().

namespace System
{
class Object;
}

namespace stde
{
template <class T>
class shared_ptr;
template <class T>
class observer_ptr;
template <class T>
class enable_observer_from_this;
template <class T>
class enable_shared_from_this;
class _Ref_count_base;

// Binds the self observer of a newly taken object (defined at the end of this header).
struct _Self_observer_binder
{
    template <class Y>
    static void _Bind(Y* object, _Ref_count_base* block) noexcept;
};

// ---- control blocks ----

// One per owned object. Use count: owners; weak count: observers plus one for all owners together.
class _Ref_count_base
{
public:
    _Ref_count_base(const _Ref_count_base&) = delete;
    _Ref_count_base& operator=(const _Ref_count_base&) = delete;

    // Slot 0: destroys the object; called once, when the use count falls to 0.
    virtual void _Destroy() noexcept = 0;
    // Slot 1: frees the block (runs the destructor, then gives the memory back).
    virtual void _Delete_this() noexcept { delete this; }
    // Slot 2.
    virtual ~_Ref_count_base() = default;
    // Slot 3: the stored deleter when type is the deleter's type, else null. Nothing asks for it.
    virtual void* _Get_deleter(const std::type_info&) noexcept { return nullptr; }

    void _Incref() noexcept { _Uses.fetch_add(1); }
    void _Incwref() noexcept { _Weaks.fetch_add(1); }

    // use -1; at 0 destroys the object, then releases the owners' weak reference.
    void _Decref() noexcept
    {
        if (_Uses.fetch_sub(1) == 1)
        {
            _Destroy();
            _Decwref();
        }
    }

    // weak -1; at 0 frees the block.
    void _Decwref() noexcept
    {
        if (_Weaks.fetch_sub(1) == 1)
            _Delete_this();
    }

    // Adds an owner unless the count is 0; compare-and-swap from the plainly read value.
    bool _Incref_nz() noexcept
    {
        int32_t count = _Uses.load(std::memory_order_relaxed);
        while (count != 0)
        {
            if (_Uses.compare_exchange_weak(count, count + 1))
                return true;
        }
        return false;
    }

    int32_t _Use_count() const noexcept { return _Uses.load(std::memory_order_relaxed); }
    int32_t _Weak_count() const noexcept { return _Weaks.load(std::memory_order_relaxed); }

protected:
    _Ref_count_base() noexcept = default;

private:
    std::atomic<int32_t> _Uses{1};
    std::atomic<int32_t> _Weaks{1};
};

// Block of an object taken without a deleter: destroys it the way `delete` on a Y does (so a class
// with its own operator delete, a pooled one, gets its storage back there).
template <class Y>
class _Ref_count final : public _Ref_count_base
{
public:
    explicit _Ref_count(Y* object) noexcept : _Ptr(object) {}

    // Objects derived from System::Object are deleted through their own class, which has no
    // virtual destructor by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"
    void _Destroy() noexcept override
    {
        if (_Ptr != nullptr)
            delete _Ptr;
    }
#pragma GCC diagnostic pop

private:
    Y* _Ptr;
};

// Block of an object taken with a deleter D (stateless: kept through the empty-base layout when it
// is a class, so it adds no room).
template <class Resource, class D>
class _Ref_count_resource;

template <class D, bool = std::is_class<D>::value && !std::is_final<D>::value>
struct _Deleter_holder : private D
{
    explicit _Deleter_holder(D d) : D(std::move(d)) {}
    D& _Get() noexcept { return *this; }
};
template <class D>
struct _Deleter_holder<D, false>
{
    explicit _Deleter_holder(D d) : _Dx(std::move(d)) {}
    D& _Get() noexcept { return _Dx; }
    D _Dx;
};

template <class Y, class D>
class _Ref_count_resource<Y*, D> final : public _Ref_count_base, private _Deleter_holder<D>
{
public:
    _Ref_count_resource(Y* object, D deleter) : _Deleter_holder<D>(std::move(deleter)), _Ptr(object) {}

    void _Destroy() noexcept override { this->_Get()(_Ptr); }

    void* _Get_deleter(const std::type_info& type) noexcept override
    {
        return type == typeid(D) ? static_cast<void*>(&this->_Get()) : nullptr;
    }

private:
    Y* _Ptr;
};

// ---- common base of owners and observers ----

template <class T>
class _Ptr_base
{
public:
    using element_type = T;

    // Owners of the object (0 when empty or expired).
    long use_count() const noexcept { return _Rep != nullptr ? _Rep->_Use_count() : 0; }
    // Weak references on the block: observers, plus one while any owner lives (0 when empty).
    long weak_count() const noexcept { return _Rep != nullptr ? _Rep->_Weak_count() : 0; }
    // The control block (for tests and diagnostics); null when empty.
    _Ref_count_base* _Block() const noexcept { return _Rep; }

    _Ptr_base(const _Ptr_base&) = delete;
    _Ptr_base& operator=(const _Ptr_base&) = delete;

protected:
    constexpr _Ptr_base() noexcept = default;
    ~_Ptr_base() = default;

    void _Swap(_Ptr_base& other) noexcept
    {
        std::swap(_Ptr, other._Ptr);
        std::swap(_Rep, other._Rep);
    }

    T* _Ptr = nullptr;
    _Ref_count_base* _Rep = nullptr;

    template <class U>
    friend class _Ptr_base;
    template <class U>
    friend class shared_ptr;
    template <class U>
    friend class observer_ptr;
    template <class U>
    friend class enable_observer_from_this;
    template <class U>
    friend class enable_shared_from_this;
    friend struct _Self_observer_binder;
};

// ---- owner ----

template <class T>
class shared_ptr : public _Ptr_base<T>
{
public:
    // Empty: no object, no block.
    constexpr shared_ptr() noexcept = default;
    constexpr shared_ptr(std::nullptr_t) noexcept {}

    // Takes a new object (a null one too: the block is allocated all the same). If the block
    // cannot be allocated the object is deleted and std::bad_alloc propagates.
    template <class Y, class = std::enable_if_t<std::is_convertible<Y*, T*>::value>>
    explicit shared_ptr(Y* object)
    {
        _Ref_count_base* block;
        try
        {
            block = new _Ref_count<Y>(object);
        }
        catch (...)
        {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"
            if (object != nullptr)
                delete object;
#pragma GCC diagnostic pop
            throw;
        }
        _Set_and_bind(object, block);
    }

    // Takes a new object with a deleter. If the block cannot be allocated the deleter runs on the
    // object and std::bad_alloc propagates.
    template <class Y, class D, class = std::enable_if_t<std::is_convertible<Y*, T*>::value>>
    shared_ptr(Y* object, D deleter)
    {
        _Ref_count_base* block;
        try
        {
            block = new _Ref_count_resource<Y*, D>(object, deleter);
        }
        catch (...)
        {
            deleter(object);
            throw;
        }
        _Set_and_bind(object, block);
    }

    shared_ptr(const shared_ptr& other) noexcept { _Copy_from(other, other._Ptr); }
    template <class Y, class = std::enable_if_t<std::is_convertible<Y*, T*>::value>>
    shared_ptr(const shared_ptr<Y>& other) noexcept
    {
        _Copy_from(other, other._Ptr);
    }

    shared_ptr(shared_ptr&& other) noexcept { _Move_from(other, other._Ptr); }
    template <class Y, class = std::enable_if_t<std::is_convertible<Y*, T*>::value>>
    shared_ptr(shared_ptr<Y>&& other) noexcept
    {
        _Move_from(other, other._Ptr);
    }

    // Aliasing: shares other's block, points at object (the casts use it).
    template <class Y>
    shared_ptr(const shared_ptr<Y>& other, T* object) noexcept
    {
        _Copy_from(other, object);
    }

    // The same as observer.lock(): empty when the observer is empty or expired (no exception).
    template <class Y, class = std::enable_if_t<std::is_convertible<Y*, T*>::value>>
    explicit shared_ptr(const observer_ptr<Y>& observer) noexcept
    {
        if (observer._Rep != nullptr && observer._Rep->_Incref_nz())
        {
            this->_Ptr = observer._Ptr;
            this->_Rep = observer._Rep;
        }
    }

    ~shared_ptr()
    {
        if (this->_Rep != nullptr)
            this->_Rep->_Decref();
    }

    // use +1 on the source first, then the old pair is released: self assignment changes nothing.
    shared_ptr& operator=(const shared_ptr& other) noexcept
    {
        shared_ptr(other).swap(*this);
        return *this;
    }
    template <class Y>
    shared_ptr& operator=(const shared_ptr<Y>& other) noexcept
    {
        shared_ptr(other).swap(*this);
        return *this;
    }
    shared_ptr& operator=(shared_ptr&& other) noexcept
    {
        shared_ptr(std::move(other)).swap(*this);
        return *this;
    }
    template <class Y>
    shared_ptr& operator=(shared_ptr<Y>&& other) noexcept
    {
        shared_ptr(std::move(other)).swap(*this);
        return *this;
    }
    shared_ptr& operator=(std::nullptr_t) noexcept
    {
        reset();
        return *this;
    }

    void reset() noexcept { shared_ptr().swap(*this); }
    template <class Y>
    void reset(Y* object)
    {
        shared_ptr(object).swap(*this);
    }
    template <class Y, class D>
    void reset(Y* object, D deleter)
    {
        shared_ptr(object, deleter).swap(*this);
    }

    void swap(shared_ptr& other) noexcept { this->_Swap(other); }

    T* get() const noexcept { return this->_Ptr; }
    template <class U = T, class = std::enable_if_t<!std::is_void<U>::value>>
    U& operator*() const noexcept
    {
        return *this->_Ptr;
    }
    T* operator->() const noexcept { return this->_Ptr; }
    explicit operator bool() const noexcept { return this->_Ptr != nullptr; }
    bool unique() const noexcept { return this->use_count() == 1; }

private:
    template <class Y>
    void _Copy_from(const shared_ptr<Y>& other, T* object) noexcept
    {
        if (other._Rep != nullptr)
            other._Rep->_Incref();
        this->_Ptr = object;
        this->_Rep = other._Rep;
    }

    template <class Y>
    void _Move_from(shared_ptr<Y>& other, T* object) noexcept
    {
        this->_Ptr = object;
        this->_Rep = other._Rep;
        other._Ptr = nullptr;
        other._Rep = nullptr;
    }

    template <class Y>
    void _Set_and_bind(Y* object, _Ref_count_base* block) noexcept
    {
        this->_Ptr = object;
        this->_Rep = block;
        _Self_observer_binder::_Bind(object, block);
    }

    template <class U>
    friend class shared_ptr;
    template <class U>
    friend class observer_ptr;
    template <class U>
    friend class enable_shared_from_this;
};

template <class T, class U>
bool operator==(const shared_ptr<T>& a, const shared_ptr<U>& b) noexcept
{
    return a.get() == b.get();
}
template <class T, class U>
bool operator!=(const shared_ptr<T>& a, const shared_ptr<U>& b) noexcept
{
    return a.get() != b.get();
}
template <class T, class U>
bool operator<(const shared_ptr<T>& a, const shared_ptr<U>& b) noexcept
{
    return a.get() < b.get();
}
template <class T>
bool operator==(const shared_ptr<T>& a, std::nullptr_t) noexcept
{
    return a.get() == nullptr;
}
template <class T>
bool operator==(std::nullptr_t, const shared_ptr<T>& a) noexcept
{
    return a.get() == nullptr;
}
template <class T>
bool operator!=(const shared_ptr<T>& a, std::nullptr_t) noexcept
{
    return a.get() != nullptr;
}
template <class T>
bool operator!=(std::nullptr_t, const shared_ptr<T>& a) noexcept
{
    return a.get() != nullptr;
}

template <class T>
void swap(shared_ptr<T>& a, shared_ptr<T>& b) noexcept
{
    a.swap(b);
}

// Casts: the result shares the block (use +1); a failed dynamic cast gives an empty owner.
template <class T, class U>
shared_ptr<T> static_pointer_cast(const shared_ptr<U>& other) noexcept
{
    return shared_ptr<T>(other, static_cast<T*>(other.get()));
}
template <class T, class U>
shared_ptr<T> const_pointer_cast(const shared_ptr<U>& other) noexcept
{
    return shared_ptr<T>(other, const_cast<T*>(other.get()));
}
template <class T, class U>
shared_ptr<T> dynamic_pointer_cast(const shared_ptr<U>& other) noexcept
{
    if (T* cast = dynamic_cast<T*>(other.get()))
        return shared_ptr<T>(other, cast);
    return shared_ptr<T>();
}

// ---- observer ----

template <class T>
class observer_ptr : public _Ptr_base<T>
{
public:
    constexpr observer_ptr() noexcept = default;
    constexpr observer_ptr(std::nullptr_t) noexcept {}

    // weak +1.
    template <class Y, class = std::enable_if_t<std::is_convertible<Y*, T*>::value>>
    observer_ptr(const shared_ptr<Y>& owner) noexcept
    {
        _Weak_from(owner._Rep, owner._Ptr);
    }

    // weak +1.
    observer_ptr(const observer_ptr& other) noexcept { _Weak_from(other._Rep, other._Ptr); }

    // Into an observer of a base type: through a temporary owner, so an expired source gives an
    // empty observer (the pointer of a dead object cannot be converted safely).
    template <class Y, class = std::enable_if_t<std::is_convertible<Y*, T*>::value>>
    observer_ptr(const observer_ptr<Y>& other) noexcept
    {
        shared_ptr<Y> locked = other.lock();
        if (locked._Rep != nullptr)
            _Weak_from(locked._Rep, static_cast<T*>(locked._Ptr));
    }

    observer_ptr(observer_ptr&& other) noexcept
    {
        this->_Swap(other);
    }

    // As the converting copy, then the source is emptied (its weak reference released).
    template <class Y, class = std::enable_if_t<std::is_convertible<Y*, T*>::value>>
    observer_ptr(observer_ptr<Y>&& other) noexcept : observer_ptr(static_cast<const observer_ptr<Y>&>(other))
    {
        other.reset();
    }

    // weak -1; frees the block at 0.
    virtual ~observer_ptr()
    {
        if (this->_Rep != nullptr)
            this->_Rep->_Decwref();
    }

    observer_ptr& operator=(const observer_ptr& other) noexcept
    {
        observer_ptr(other).swap(*this);
        return *this;
    }
    template <class Y>
    observer_ptr& operator=(const observer_ptr<Y>& other) noexcept
    {
        observer_ptr(other).swap(*this);
        return *this;
    }
    // Self move assignment changes nothing.
    observer_ptr& operator=(observer_ptr&& other) noexcept
    {
        observer_ptr(std::move(other)).swap(*this);
        return *this;
    }
    template <class Y>
    observer_ptr& operator=(observer_ptr<Y>&& other) noexcept
    {
        observer_ptr(std::move(other)).swap(*this);
        return *this;
    }
    template <class Y>
    observer_ptr& operator=(const shared_ptr<Y>& owner) noexcept
    {
        observer_ptr(owner).swap(*this);
        return *this;
    }
    observer_ptr& operator=(std::nullptr_t) noexcept
    {
        reset();
        return *this;
    }

    void reset() noexcept { observer_ptr().swap(*this); }
    void swap(observer_ptr& other) noexcept { this->_Swap(other); }

    // Expired when there is no block or no owner is left (a plain read).
    bool expired() const noexcept { return this->_Rep == nullptr || this->_Rep->_Use_count() == 0; }

    // An owner when the object is alive, else an empty owner.
    shared_ptr<T> lock() const noexcept { return shared_ptr<T>(*this); }

    // The stored pointer, never cleared when the object dies: test expired() first.
    T* get() const noexcept { return this->_Ptr; }
    template <class U = T, class = std::enable_if_t<!std::is_void<U>::value>>
    U& operator*() const noexcept
    {
        return *this->_Ptr;
    }
    T* operator->() const noexcept { return this->_Ptr; }

private:
    void _Weak_from(_Ref_count_base* block, T* object) noexcept
    {
        if (block != nullptr)
        {
            block->_Incwref();
            this->_Ptr = object;
            this->_Rep = block;
        }
    }

    template <class U>
    friend class shared_ptr;
    template <class U>
    friend class observer_ptr;
    template <class U>
    friend class enable_observer_from_this;
    template <class U>
    friend class enable_shared_from_this;
};

// By the stored pointer alone, alive or expired.
template <class T, class U>
bool operator==(const observer_ptr<T>& a, const observer_ptr<U>& b) noexcept
{
    return a.get() == b.get();
}
template <class T, class U>
bool operator!=(const observer_ptr<T>& a, const observer_ptr<U>& b) noexcept
{
    return a.get() != b.get();
}
template <class T, class U>
bool operator<(const observer_ptr<T>& a, const observer_ptr<U>& b) noexcept
{
    return a.get() < b.get();
}

template <class T>
void swap(observer_ptr<T>& a, observer_ptr<T>& b) noexcept
{
    a.swap(b);
}

// ---- self observer mixins (they exist for System::Object only) ----

// The self observer's field: an observer whose copy construction gives an empty observer and whose
// copy assignment changes nothing, so the mixin's implicit copy operations do the right thing.
template <class T>
class _Self_observer : public observer_ptr<T>
{
public:
    _Self_observer() noexcept = default;
    _Self_observer(const _Self_observer&) noexcept : observer_ptr<T>() {}
    _Self_observer& operator=(const _Self_observer&) noexcept { return *this; }
};

// One field: the self observer. Construction (copy construction included) leaves it empty,
// assignment leaves both sides' self observers alone, destruction releases it.
template <class T>
class enable_observer_from_this
{
public:
    // A copy of the self observer (weak +1); empty when no owner ever took the object.
    observer_ptr<T> observer_from_this() const noexcept { return _Wptr; }

    // The same, as an observer of the object's own type U (U derived from T by a non-virtual path,
    // as every class derived from System::Object is). Call as observer_from_this<Camera>().
    template <class U>
    observer_ptr<U> observer_from_this() const noexcept
    {
        observer_ptr<U> result;
        if (_Wptr._Rep != nullptr)
        {
            _Wptr._Rep->_Incwref();
            result._Ptr = static_cast<U*>(_Wptr._Ptr);
            result._Rep = _Wptr._Rep;
        }
        return result;
    }

protected:
    enable_observer_from_this() noexcept = default;
    enable_observer_from_this(const enable_observer_from_this&) noexcept = default;
    enable_observer_from_this& operator=(const enable_observer_from_this&) noexcept = default;
    ~enable_observer_from_this() = default;

private:
    mutable _Self_observer<T> _Wptr;

    template <class U>
    friend class shared_ptr;
    template <class U>
    friend class enable_shared_from_this;
    friend struct _Self_observer_binder;
};

// No fields: shares the object's one self observer through the virtual base.
template <class T>
class enable_shared_from_this : public virtual enable_observer_from_this<T>
{
public:
    // An owner of this object; throws the const char* "bad_weak_ptr" when the self observer has no
    // block or no owner is left (also inside the object's destructor).
    shared_ptr<T> shared_from_this()
    {
        shared_ptr<T> result = this->enable_observer_from_this<T>::_Wptr.lock();
        if (result._Rep == nullptr)
            throw "bad_weak_ptr";
        return result;
    }
    shared_ptr<const T> shared_from_this() const
    {
        shared_ptr<const T> result = this->enable_observer_from_this<T>::_Wptr.lock();
        if (result._Rep == nullptr)
            throw "bad_weak_ptr";
        return result;
    }

protected:
    enable_shared_from_this() noexcept = default;
    enable_shared_from_this(const enable_shared_from_this&) noexcept = default;
    enable_shared_from_this& operator=(const enable_shared_from_this&) noexcept = default;
    ~enable_shared_from_this() = default;
};

// For objects derived from System::Object (binding the self observer): unless the
// self observer already observes a live owner, a temporary owner of the new block (use +1) gives an
// observer (weak +1) that is exchanged with the self observer; what the exchange took out is
// released (old block weak -1), then the temporary owner (use -1). Result: use 1, weak 2.
template <class Y>
void _Self_observer_binder::_Bind(Y* object, _Ref_count_base* block) noexcept
{
    if constexpr (std::is_convertible<Y*, System::Object*>::value)
    {
        if (object == nullptr)
            return;
        const enable_observer_from_this<System::Object>& self = *object;
        observer_ptr<System::Object>& current = self._Wptr;
        if (current._Rep != nullptr && current._Rep->_Use_count() != 0)
            return;
        block->_Incref();
        observer_ptr<System::Object> fresh;
        block->_Incwref();
        fresh._Ptr = static_cast<System::Object*>(object);
        fresh._Rep = block;
        fresh.swap(current);
        fresh.reset();
        block->_Decref();
    }
    else
    {
        (void)object;
        (void)block;
    }
}
} // namespace stde

// Hashing of owners and observers for the engine's collections: HashAddress of the stored pointer,
// alive or expired (as the collections expect).
namespace System::Collections::Generic
{
template <class T>
struct Hash<stde::shared_ptr<T>>
{
    uint64_t operator()(const stde::shared_ptr<T>& value) const { return HashAddress(value.get()); }
};
template <class T>
struct Hash<stde::observer_ptr<T>>
{
    uint64_t operator()(const stde::observer_ptr<T>& value) const { return HashAddress(value.get()); }
};
} // namespace System::Collections::Generic
