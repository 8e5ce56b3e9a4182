#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

// The one camera kick of the game, on the object "Main Camera": while a shake lasts the camera sits
// at a noisy offset from its parent, then settles back to the origin once. Shakes asked for in the
// same frame keep the longer duration and the stronger strength.
class CameraShake : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit CameraShake(OrvelEngine::GameObject* owner);
    ~CameraShake() override = default;

    // A copy not started; it registers nothing to copy.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Awake() override;
    void Update() override;

    // Shakes for at least duration seconds (scaled time) with at least strength.
    void Shake(const float& duration, const float& strength);

    // The CameraShake of the scene object "Main Camera"; empty when either is missing, and callers then
    // skip their shake.
    static stde::observer_ptr<CameraShake> OnMainCamera();
    // Shake on target when it is alive; nothing otherwise.
    static void ShakeIfAlive(const stde::observer_ptr<CameraShake>& target, const float& duration,
                             const float& strength);

    float Remaining = 0.0f; // seconds of shake left; counts down with the scaled frame time
    float Strength = 0.0f;  // size of the offset while shaking
    bool Settled = false;   // the camera was put back at the origin after the last shake
};
