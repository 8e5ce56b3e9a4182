#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Animator;
}

// The level's camera cut-scene, on the main camera's object beside its FollowPlayer. Once started it
// pauses the game, flies the camera to a marker while zooming, holds, flies back to the player while
// zooming back, plays a letterbox in and out, then hands the camera back to the follow behaviour and
// removes itself. It runs on unscaled time, since the game is paused throughout. Other scripts find
// it by cinematicId and enable it to start it.
class Cinematic : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit Cinematic(OrvelEngine::GameObject* owner);
    ~Cinematic() override = default;

    // What creation by name gives: a zoom of 1.8 and Escape skipping.
    void Reset() override;
    // A copy with every registered setting, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Turns the follow behaviour off, takes the marker (destroying it) and the letterbox, pauses the
    // game and shows the bars; a negative startTime ends the cinematic at once.
    void Start() override;
    // The phases, on unscaled time; Escape ends it from any phase when canSkip is set.
    void Update() override;
    // Restores the zoom, removes the pause, rests the manager's keys for half a second, activates
    // setActiveOnDestroy, turns the follow behaviour on and removes this component.
    void End();

    String targetDummy;            // name of the marker the camera flies to; destroyed at start (registered)
    String setActiveOnDestroy;     // name of an object activated at the end; empty for none (registered)
    String letterbox;              // name of the letterbox object; its Animator's layer 0 shows the bars, 1 removes them (registered)
    stde::observer_ptr<OrvelEngine::Animator> letterboxAnimator; // found at start; empty without one
    OrvelEngine::Vector2 startPosition;  // camera world position at start
    OrvelEngine::Vector2 targetPosition; // world position of the marker; (0, 0) without one
    OrvelEngine::Vector2 moveFrom;       // start of the current flight
    OrvelEngine::Vector2 moveTo;         // end of the current flight
    bool canSkip = false;          // Escape ends the cinematic (registered)
    int phase = 0;                 // 0 waiting, 1 going, 2 there, 3 returning, 4 final wait
    float startTime = 0.0f;        // seconds before the flight; negative ends at once (registered)
    float goingTime = 0.0f;        // seconds of the flight to the marker; negative ends after phase 0 (registered)
    float thereTime = 0.0f;        // seconds held at the marker; negative ends on arrival (registered)
    float returnTime = 0.0f;       // seconds of the flight back; negative ends after the hold (registered)
    float endTime = 0.0f;          // seconds after the return before the end (registered)
    float phaseTimer = 0.0f;       // unscaled seconds spent in the current phase
    float orthoSizeScale = 0.0f;   // orthographic size at the marker, as a factor of the size at start (registered)
    String cinematicId = "undefined"; // name by which other scripts find the cinematic (registered)
    float savedOrthoSize = 0.0f;   // the main camera's orthographic size at start
    float targetOrthoSize = 0.0f;  // savedOrthoSize x orthoSizeScale

private:
    // The camera's position on the way from moveFrom to moveTo and its size from fromSize to toSize,
    // duration seconds into the flight: the position eases out (f to the power 0.8), the zoom is linear.
    void Fly(float duration, float fromSize, float toSize);
    // Plays layer index on the letterbox's Animator, when there is one.
    void PlayLetterbox(int index);
    // The FollowPlayer on the camera's own object switched on or off, when there is one.
    void SetFollowing(bool on);
};
