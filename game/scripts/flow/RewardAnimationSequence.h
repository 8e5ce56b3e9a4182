#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Animator;
}

// The rewards scene's intro: its children 1 and 2 play one after the other, then the progress bar
// and the weapon display appear, and when the bar's own animation has ended the rewards screen's bar
// is released. Each step starts when the animator of the step before has stopped playing; in the
// scene child 1 plays first while child 2 and the progress bar start inactive.
class RewardAnimationSequence : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    static constexpr int StepCount = 3;

    explicit RewardAnimationSequence(OrvelEngine::GameObject* owner);
    ~RewardAnimationSequence() override = default;

    // A copy with the three registered names, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Clears Done.
    void Awake() override;
    // Takes the children's animators and finds the progress bar and the weapon display.
    void Start() override;
    // At most one step a frame.
    void Update() override;

    stde::observer_ptr<OrvelEngine::Animator> StepAnimators[StepCount]; // Animators of children 0, 1 and 2
    stde::observer_ptr<OrvelEngine::Animator> ProgressBarAnimator;      // the progress bar's Animator
    stde::observer_ptr<OrvelEngine::GameObject> ProgressBar;            // the object named ProgressBarName
    stde::observer_ptr<OrvelEngine::GameObject> WeaponDisplay;          // the object named WeaponDisplayName
    String ProgressBarName;   // name of the progress bar object
    String RewardsScreenName; // name of the object holding the RewardsScreen to release
    String WeaponDisplayName; // name of the weapon display object
    bool Done = false;        // the rewards screen has been released

private:
    // The game object of child index; null when there is none.
    OrvelEngine::GameObject* Step(int index) const;
};
