#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class AudioClip;
class AudioSource;
} // namespace OrvelEngine
class Lucida_Right_Arm;
class MultiSpriteAnimator;
class Twin_Souls;

// The twin boss's right hand: it circles the boss at 90 degrees a second (not during a grab), turns
// towards the player while the arm waits, and catches the player it touches during a grab. Its
// sprite animator has the layers "Idle", "Open" and "Close"; its own trigger collider does the catch.
class Lucida_Right_Hand : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit Lucida_Right_Hand(OrvelEngine::GameObject* owner);
    ~Lucida_Right_Hand() override = default;

    // The arm and the boss among the ancestors, its own sprite animator and audio source.
    void Awake() override;
    // The orbit and the turn; nothing while paused.
    void Update() override;
    // The player touched during a grab is caught: marked grabbed (not in god mode) and pulled back.
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;

    // A copy with the three registered sounds.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    // Plays one of the hand's sounds once; nothing without a source or a clip.
    void PlayOnce(const stde::shared_ptr<OrvelEngine::AudioClip>& clip);
    // The sprite animator's layer; nothing without one.
    void Show(const char* layer);

    stde::shared_ptr<OrvelEngine::AudioClip> Open;   // the hand opens before a flight (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> Close;  // the hand closes on the player (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> Flight; // the hand flies (registered)
    stde::observer_ptr<Lucida_Right_Arm> arm;          // the first arm among the ancestors
    stde::observer_ptr<Twin_Souls> twin;               // the boss among the ancestors
    stde::observer_ptr<MultiSpriteAnimator> spriteAnimator; // its own sprite animator
    OrvelEngine::AudioSource* audioSource = nullptr;   // its own audio source; null without one
    float orbitStep = 0.0f;                            // degrees turned around the boss this frame
};
