#pragma once
#include "core/Vector2.h"
#include "game/scripts/player/DeathLine.h"

class Lucina_Left_Hand;

// The twin boss's death line on its left hand. Each Fire is one frame of its volley: the red line
// charges (FadeFactor per second) while the hand keeps it on the player; once the charge has passed
// BossChargeTarget one DeathLineBullet of damage_ leaves towards the player, able to hit it, and the
// hand's volley is over. The player's charge on the fire button plays no part.
class Lucina_Deathline : public DeathLine
{
    RTTR_ENABLE(DeathLine)

public:
    explicit Lucina_Deathline(OrvelEngine::GameObject* owner);
    ~Lucina_Deathline() override = default;

    // No charge and a target of 1, the death line's Awake, then the hand and the red line.
    void Awake() override;
    // The gun's update only; nothing while paused.
    void Update() override;
    void Fire() override;

    // A copy with the gun's registered settings, ammunition, fire clock, the two line settings and damage_.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    stde::observer_ptr<Lucina_Left_Hand> Hand;           // the nearest left hand among the ancestors, from Awake
    OrvelEngine::UI::Image* BossRedLineImage = nullptr;   // the image of the child "RedLine"; null without one
    OrvelEngine::AudioSource* BossRedLineAudio = nullptr; // the audio source of the child "RedLine"; null without one
    OrvelEngine::Vector2 AimDirection;                    // unit direction to the player, from the hand
    float AimAngle = 0.0f;                                // its angle in degrees
    float BossCharge = 0.0f;                              // the line's charge
    float BossChargeTarget = 0.0f;                        // the charge the shot waits for; 1 once awake
    float damage_ = 0.0f;                                 // damage of the line (registered)

private:
    // The boss line in white at alpha; nothing without its image.
    void ShowBossLine(float alpha);
    // The hand keeps the line on the player.
    void AimHand();
};
