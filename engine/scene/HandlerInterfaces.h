#pragma once

// The small interfaces through which the frame passes find the components that want a per-frame
// update, a fixed-step update, drawing, gizmo drawing, pre-destroy work or the application-pause
// notice. A pass reaches one by a run-time cast from the component, so a class implementing
// several carries one interface part per interface. Each interface derives from its empty
// actual_ companion and from nothing else.
namespace OrvelEngine
{
struct actual_IUpdateHandler
{
};
class IUpdateHandler : public actual_IUpdateHandler
{
public:
    // Once per frame, from the update walk.
    virtual void OnUpdate() = 0;
    virtual ~IUpdateHandler() = default;
};

struct actual_IFixedUpdateHandler
{
};
class IFixedUpdateHandler : public actual_IFixedUpdateHandler
{
public:
    // Once per fixed step, from the fixed-update walk.
    virtual void OnFixedUpdate() = 0;
    virtual ~IFixedUpdateHandler() = default;
};

struct actual_IDrawHandler
{
};
class IDrawHandler : public actual_IDrawHandler
{
public:
    // From the render walk, with the object's matrices pushed.
    virtual void OnDraw() = 0;
    virtual ~IDrawHandler() = default;
};

struct actual_IDrawGizmosHandler
{
};
class IDrawGizmosHandler : public actual_IDrawGizmosHandler
{
public:
    // From the editor's gizmo pass.
    virtual void OnDrawGizmos() = 0;
    virtual ~IDrawGizmosHandler() = default;
};

struct actual_IPreDestroyHandler
{
};
class IPreDestroyHandler : public actual_IPreDestroyHandler
{
public:
    // Once per destroyed game object that had been awakened.
    virtual void OnPreDestroy() = 0;
    virtual ~IPreDestroyHandler() = default;
};

struct actual_IApplicationPauseHandler
{
};
class IApplicationPauseHandler : public actual_IApplicationPauseHandler
{
public:
    // When the application pauses (true) or resumes (false).
    virtual void OnApplicationPause(bool paused) = 0;
    virtual ~IApplicationPauseHandler() = default;
};
} // namespace OrvelEngine
