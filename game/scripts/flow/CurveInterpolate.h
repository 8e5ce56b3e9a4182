#pragma once
#include "core/SharedPtr.h"
#include "core/Vector2.h"
#include "engine/scene/Script.h"

// Decorative motion: moves its object once, or in a loop, along the quadratic curve from the child
// "Start" to the child "End" with the child "Middle" as its control point, at one speed while easing
// in, another in the middle and a third while easing out. The curve is complete when Progress reaches
// 1, the run when it reaches TotalTime: above 1 the object rests at the end until then, below 1 it
// starts again short of the end.
class CurveInterpolate : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit CurveInterpolate(OrvelEngine::GameObject* owner);
    ~CurveInterpolate() override = default;

    void Reset() override;
    // A copy with the seven registered settings, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Back to the start of the ease-in; TotalTime from the speeds and points (zero speeds give an
    // infinite or undefined time: the object then never finishes).
    void Awake() override;
    // Takes the three markers' world positions and moves the object to the start.
    void Start() override;
    void Update() override;

    OrvelEngine::Vector2 EndPoint;    // world position of the child "End"
    OrvelEngine::Vector2 StartPoint;  // world position of the child "Start"
    OrvelEngine::Vector2 MiddlePoint; // world position of the child "Middle", the curve's control point
    int Stage = 0;                    // 0 easing in, 1 middle, 2 easing out
    float Progress = 0.0f;            // curve parameter, advanced by the frame delta x CurrentSpeed; used clamped to 0..1
    float TotalTime = 0.0f;           // Progress at which the run ends
    float CurrentSpeed = 0.0f;        // speed of the current stage
    float SpeedFactor = 0.0f;         // speed of the middle stage (registered)
    float EaseInSpeedFactor = 0.0f;   // speed of the ease-in stage (registered)
    float EaseOutSpeedFactor = 0.0f;  // speed of the ease-out stage (registered)
    float EaseOutPoint = 0.0f;        // fraction of TotalTime at which the ease-out begins (registered)
    float EaseInPointEnd = 0.0f;      // fraction of TotalTime at which the ease-in ends (registered)
    bool Loop = false;                // start again at the end (registered)
    bool UnscaledTime = false;        // advance with the unscaled frame delta (registered)
};
