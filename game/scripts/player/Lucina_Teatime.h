#pragma once
#include "core/Vector2.h"
#include "game/scripts/player/Teatime.h"

namespace OrvelEngine
{
class Rigidbody2D;
}
class Lucina_Left_Hand;

// The twin boss's tea sprayer on its left hand. Each Fire is one frame of its spray: one tea bullet
// towards the player, turned by the sweep and carried along by the boss's own motion, able to hit
// the player, while the boss keeps chasing. After max_duration_ seconds (always 5: the stored value
// is replaced on awaking) the spray stops, the boss halts and the hand's volley is over.
class Lucina_Teatime : public Teatime
{
    RTTR_ENABLE(Teatime)

public:
    explicit Lucina_Teatime(OrvelEngine::GameObject* owner);
    ~Lucina_Teatime() override = default;

    // The sprayer's Awake without a spray source; a spray lasts 5 s and has not begun.
    void Awake() override;
    // The gun's Start, then the left hand among the ancestors.
    void Start() override;
    void Fire() override;

    // A copy with the gun's registered settings, ammunition, fire clock, the two sweep settings and
    // max_duration_.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    stde::observer_ptr<Lucina_Left_Hand> Hand; // the left hand among the ancestors, from Start
    float Elapsed = 0.0f;                      // seconds sprayed in this volley
    float max_duration_ = 0.0f;                // seconds a spray lasts; 5 once awake (registered)
    OrvelEngine::Vector2 AimDirection;         // unit direction to the player, from the hand
    float AimAngle = 0.0f;                     // its angle in degrees

protected:
    bool IsPlayerGun() const override;
    // Straight at the player.
    OrvelEngine::Vector2 SprayAim(const OrvelEngine::Vector2& from) override;

private:
    // The body of the boss holding the hand; null without one.
    OrvelEngine::Rigidbody2D* BossBody() const;
};
