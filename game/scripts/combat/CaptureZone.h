#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Animator;
}

// A zone the player captures by standing in it: progress fills at CaptureRate per second while the
// player is inside and drains at DecayRate outside, and its animator's clip runs forwards or
// backwards at the same pace. At 100 the level is won: the pause is locked and the score scene
// asked for. Capturing any one zone ends the level.
class CaptureZone : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    // The scene a capture leads to.
    static constexpr const char* ScoreScene = "scenes/score";

    explicit CaptureZone(OrvelEngine::GameObject* owner);
    ~CaptureZone() override = default;

    // A copy with the four registered settings, not started; progress starts over.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Awake() override;
    // Stops its animator and tells the player which area it clears.
    void Start() override;
    void Update() override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    void OnTriggerExit(OrvelEngine::GameObject& other) override;

    float CaptureRate = 0.0f;   // progress gained per second inside
    float DecayRate = 0.0f;     // progress lost per second outside
    float Progress = 0.0f;      // 0 to 100; captured at 100
    float ImpedeFactor = 0.0f;  // stored in files; nothing reads it
    float CaptureFactor = 1.0f; // factor on CaptureRate; 1
    bool Inside = false;        // the player stands in the zone
    bool Captured = false;      // progress reached 100: the level ends
    stde::observer_ptr<OrvelEngine::Animator> ZoneAnimator; // own Animator, taken in Start; empty without one
    String AreaClearName;       // handed to the player at Start

private:
    // The animator's speed so that its clip spans secondsForFullRun (negative: backwards).
    void PaceAnimator(const float& secondsForFullRun);
};
