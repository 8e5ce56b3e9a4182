#pragma once
#include "core/SharedPtr.h"
#include "game/scripts/enemies/AI_Base.h"

namespace OrvelEngine
{
class Prefab;
namespace UI
{
class Image;
}
} // namespace OrvelEngine

// A walking bomb: it chases the player until within MinDistance, then lights a fuse that cannot be
// put out; its image blinks ever faster for BlinkDuration seconds and the Polyps explodes. Its death
// leaves a coin and a poof that carries its Damage; it is not counted as a kill.
class Polyps : public AI_Base
{
    RTTR_ENABLE(AI_Base)

public:
    explicit Polyps(OrvelEngine::GameObject* owner);
    ~Polyps() override = default;

    // A copy with the registered settings (BlinkDuration as it now stands).
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Awake() override;
    // The AI_Base Start, then the fuse image.
    void Start() override;
    // The fuse: one blink step a frame while BlinkDuration lasts, then the explosion and death.
    void OnAttackState() override;
    void OnDeathState() override;
    // Dead: 0. Otherwise, until the fuse is lit: 3 while the live player is farther than MinDistance,
    // else 2 (also without a player).
    void UpdateState() override;

    stde::shared_ptr<OrvelEngine::Prefab> ExplosionPrefab; // the blast when the fuse ends; may be empty
    float MinDistance = 0.0f;   // the fuse is lit this close to the player or closer
    float ExpansionRate = 0.0f; // stored in files; nothing reads it
    float BlinkDuration = 0.0f; // seconds of fuse; the burning fuse counts this field down itself
    float MaxRadius = 0.0f;     // stored in files; nothing reads it
    stde::observer_ptr<OrvelEngine::UI::Image> fuseImage; // own graphic when it is an Image; empty otherwise
    float blinkPhase = 0.0f;  // 0 to 1 through the current blink half
    float blinkSpeed = 0.0f;  // phase per second; 1 once awake, up 0.2 every frame of a blink half
    bool blinkFading = false; // the half runs from opaque to clear
};
