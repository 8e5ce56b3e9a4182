#pragma once
#include <cstddef>

#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Animator;
}

// The main menu's explosions: its children "Kaboom1" to "Kaboom10" go off one after another with
// waits that shrink by Acceleration each time, and the cycle starts over after the tenth. An
// explosion is hidden again once its animator has stopped.
class MainMenuKaboomAnimation : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    static constexpr std::size_t KaboomCount = 10;

    explicit MainMenuKaboomAnimation(OrvelEngine::GameObject* owner);
    ~MainMenuKaboomAnimation() override = default;

    // A copy with the three registered timings, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Starts a cycle.
    void Awake() override;
    // Takes the explosions' animators and sets off the first.
    void Start() override;
    void Update() override;

    stde::observer_ptr<OrvelEngine::Animator> Kabooms[KaboomCount]; // Animators of "Kaboom1" .. "Kaboom10"
    std::size_t KaboomIndex = 0;   // index of the explosion set off last
    float Interval = 0.0f;         // seconds before the second explosion of a cycle
    float KaboomTimer = 0.0f;      // seconds until the next explosion; counts down
    float Decrement = 0.0f;        // seconds taken off the first wait's successors
    float CurrentDecrement = 0.0f; // seconds taken off Interval for the next wait
    float Acceleration = 0.0f;     // seconds added to the decrement with each explosion

private:
    // The timer, the decrement and the index of a new cycle.
    void ResetCycle();
    // Shows the game object of explosion index; nothing when the scene lacks it.
    void SetOff(std::size_t index);
};
