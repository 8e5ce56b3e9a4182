#pragma once

// A subscriber's side of an Event<T>. The subscriber owns its listener through an
// stde::shared_ptr (normally a member), and the event holds only an observer of it: when the
// subscriber dies its listener dies with it, and the event drops the dead entry the next time it
// fires. So nobody ever unsubscribes by hand.
//
// T is the event's argument type, void for none. The argument arrives as const T&, which for the
// reference kinds (GameObject&, UI::Toggle&) collapses to the plain reference.

template <class T>
class ListenerBase
{
public:
    virtual ~ListenerBase() = default;
    virtual void Invoke(const T& argument) = 0;
};

template <>
class ListenerBase<void>
{
public:
    virtual ~ListenerBase() = default;
    virtual void Invoke() = 0;
};

// Calls one member function of C on one C object. The method may be inherited from a base of C;
// a method of a virtual base is bound by naming that base as C, since a member pointer cannot be
// converted through a virtual base.
template <class T, class C>
class Listener : public ListenerBase<T>
{
public:
    using Method = void (C::*)(const T&);

    Listener(Method method, C* target) : method(method), target(target) {}

    void Invoke(const T& argument) override { (target->*method)(argument); }

private:
    Method method; // never null
    C* target;     // the subscriber, not owned; lives as long as the owner of this listener
};

template <class C>
class Listener<void, C> : public ListenerBase<void>
{
public:
    using Method = void (C::*)();

    Listener(Method method, C* target) : method(method), target(target) {}

    void Invoke() override { (target->*method)(); }

private:
    Method method; // never null
    C* target;     // the subscriber, not owned; lives as long as the owner of this listener
};
