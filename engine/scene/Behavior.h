#pragma once
#include "core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/HandlerInterfaces.h"

namespace OrvelEngine
{
// A component with an enable switch and the lifecycle hooks Awake, OnEnable, OnDisable, Start and
// OnDestroy. Every behaviour subscribes its Awake to its owner's awake event when it is constructed,
// so it is awoken by the owner's next awake walk whether or not it was attached by then.
class Behavior : public Component, public IPreDestroyHandler
{
    RTTR_ENABLE(Component)

public:
    explicit Behavior(GameObject* owner);
    ~Behavior() override = default;

    virtual void OnDestroy();
    virtual void OnDisable();
    virtual void OnEnable();
    // The default delivers OnEnable when the behaviour is enabled; the awake walk then leaves that
    // behaviour out of its own OnEnable round, so awakening delivers OnEnable once.
    virtual void Awake();
    virtual void Start();

    bool& IsEnabled();
    // Nothing when the value is unchanged; otherwise stores it and, when the owner is active in the
    // hierarchy, calls OnEnable or OnDisable. It asks neither whether the game runs nor whether Awake
    // or Start have run.
    void SetEnabled(const bool& value);
    // Start once: started is set before Start runs, so a nested TryStart does nothing.
    void TryStart();
    // The behaviour part of a clone: the same enabled flag, not started.
    void CopyStateTo(Behavior& clone) const;
    // OnDestroy, then OnDisable, also for a disabled or never started behaviour.
    void OnPreDestroy() override;

    // Calls Awake through the virtual table; the owner's onAwake holds an observer of it.
    stde::shared_ptr<Listener<void, Behavior>> awakeListener;
    bool enabled; // the enable switch, reflected as "isEnabled" without any hook
    bool started; // Start has run (or is running)
    // Every TryStart that started a behaviour, in the whole program: the start walk's counts of
    // behaviours still to start hold until it moves on.
    static uint64_t startsSoFar;
    // Set by the default Awake when it delivered OnEnable; the awake walk that fired the Awake reads
    // and clears it. False outside an awake walk.
    bool enableDeliveredByAwake;
};
} // namespace OrvelEngine
