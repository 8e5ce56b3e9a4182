/*
 * Moves its object along a quadratic curve through three points taken once at Start, at a speed
 * that changes in three stages. Awake resets the run and derives its length; each Update advances
 * Progress, places the object and then picks the speed for the next frame. A looping run restarts
 * through Awake alone, so the points from Start are kept.
 */
#include "game/scripts/flow/CurveInterpolate.h"

#include <rttr/registration>

#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

namespace
{
// The world position of the named child; the object's own position without one.
OrvelEngine::Vector2 MarkerPosition(OrvelEngine::Transform& own, const char* name)
{
    OrvelEngine::Transform* marker = own.Find(name);
    return (marker != nullptr ? marker : &own)->position();
}
} // namespace

CurveInterpolate::CurveInterpolate(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void CurveInterpolate::Reset()
{
    Script::Reset();
    UnscaledTime = false;
}

stde::shared_ptr<OrvelEngine::Component> CurveInterpolate::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void CurveInterpolate::Awake()
{
    Script::Awake();
    Stage = 0;
    Progress = 0.0f;
    CurrentSpeed = EaseInSpeedFactor;
    // Each term is a stretch between the fractions divided by its speed. With points 0.2 and 0.8
    // and speeds 0.5, 1 and 0.5 this gives 0.4 + 0.6 + 0.4 = 1.4, so the object stands at the end
    // while Progress goes from 1 to 1.4.
    TotalTime = EaseInPointEnd / EaseInSpeedFactor + (EaseOutPoint - EaseInPointEnd) / SpeedFactor +
                (1.0f - EaseOutPoint) / EaseOutSpeedFactor;
}

void CurveInterpolate::Start()
{
    OrvelEngine::Transform& own = *transform();
    // All three points are read before the object moves, because the markers are its children and
    // would move along with it.
    StartPoint = MarkerPosition(own, "Start");
    MiddlePoint = MarkerPosition(own, "Middle");
    EndPoint = MarkerPosition(own, "End");
    own.SetPosition(StartPoint);
}

void CurveInterpolate::Update()
{
    if (Progress >= TotalTime)
    {
        if (Loop)
        {
            Awake();
            transform()->SetPosition(StartPoint);
        }
        return;
    }
    const float dt = UnscaledTime ? OrvelEngine::Time::GetUnscaledDeltaTime() : OrvelEngine::Time::GetDeltaTime();
    Progress += dt * CurrentSpeed;
    const float p = MathUtil::Clamp01(Progress);
    using OrvelEngine::Vector2;
    // At p = 0.5 the start and the end weigh a quarter each and the middle point a half.
    transform()->SetPosition(
        Vector2::Lerp(Vector2::Lerp(StartPoint, MiddlePoint, p), Vector2::Lerp(MiddlePoint, EndPoint, p), p));
    const float e = Progress / TotalTime;
    // The fractions are of TotalTime, not of the curve, and at most one stage is passed per frame.
    if (Stage == 0 && e >= EaseInPointEnd)
    {
        Stage = 1;
        CurrentSpeed = SpeedFactor;
    }
    else if (Stage == 1 && e >= EaseOutPoint)
    {
        Stage = 2;
        CurrentSpeed = EaseOutSpeedFactor;
    }
}

RTTR_REGISTRATION
{
    RegisterGameScript<CurveInterpolate>("CurveInterpolate", GameScriptPools::CurveInterpolate)
        .property("Loop", &CurveInterpolate::Loop)
        .property("SpeedFactor", &CurveInterpolate::SpeedFactor)
        .property("EaseInSpeedFactor", &CurveInterpolate::EaseInSpeedFactor)
        .property("EaseOutSpeedFactor", &CurveInterpolate::EaseOutSpeedFactor)
        .property("EaseOutPoint", &CurveInterpolate::EaseOutPoint)
        .property("EaseInPointEnd", &CurveInterpolate::EaseInPointEnd)
        .property("UnscaledTime", &CurveInterpolate::UnscaledTime);
}
