#pragma once
#include "core/HashSet.h"
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine::ParticleSystem
{
class RadialField;
}
class CameraShake;

// The Singularity gun's black hole: it pulls every enemy inside its trigger through its RadialField
// each frame and hurts them all once a second, rumbling the camera while it lives. Enemies tagged
// "immovable" are left alone. It leaves only with the physics area.
class BlackHoleBullet : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit BlackHoleBullet(OrvelEngine::GameObject* owner);
    ~BlackHoleBullet() override = default;

    void Awake() override;
    // Finds its field and the camera shake of "Main Camera".
    void Start() override;
    // The rumble, the pull of the enemies captured this frame and, once a second, their damage.
    void Update() override;
    // Captures an enemy that is not "immovable" for this frame.
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    // A lasting contact captures again on every physics step.
    void OnTriggerStay(OrvelEngine::GameObject& other) override;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    stde::observer_ptr<CameraShake> ShakeTarget; // of "Main Camera", taken at Start; empty without one
    stde::observer_ptr<OrvelEngine::ParticleSystem::RadialField> Field; // the pull; empty without one
    float TickTimer = 0.0f;  // seconds until the next damage tick
    float Damage = 0.0f;     // lower end of a tick's damage roll (registered)
    float DamageMax = 0.0f;  // upper end of the roll; a tick is critical above 0.8 of it (registered)
    // The enemies touched since the last Update. Observers, so an enemy freed while the game is paused
    // (when Update does not run to empty the set) is noticed and skipped.
    System::Collections::Generic::HashSet<stde::observer_ptr<OrvelEngine::GameObject>> Captured;

private:
    // The attack multiplier of the player's gun in hand; 1 without a loadout or a gun.
    static float AttackMultiplier();
};
