#pragma once
#include "core/SharedPtr.h"
#include "game/scripts/enemies/AI_Base.h"

namespace OrvelEngine
{
class Prefab;
}

// A shooter: it chases the player while farther than MinDistance and, in range, fires a
// ShoggothBullet at it every 1 / FireRate seconds (at most every other frame). A full-size Shoggoth
// splits into three small ones when it dies; no Shoggoth death is counted as a kill.
class Shoggoth : public AI_Base
{
    RTTR_ENABLE(AI_Base)

public:
    explicit Shoggoth(OrvelEngine::GameObject* owner);
    ~Shoggoth() override = default;

    // A copy with the registered settings (FireRate as stored) and fireTimer.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // The AI_Base Awake, then the interval between shots from FireRate; the timer starts full.
    void Awake() override;
    void Update() override;
    // One shot at the player.
    void OnAttackState() override;
    // Three small Shoggoths unless it is one, a coin and a poof; then it goes.
    void OnDeathState() override;
    // Dead: 0; the live player farther than MinDistance: 3; the timer spent and not just fired: 2; else 1.
    void UpdateState() override;

    float FireRate = 0.0f;     // shots a second, as stored in files; 0 never fires
    float BulletSpeed = 0.0f;  // speed of its bullets
    bool IsMini = false;       // a small Shoggoth, which does not split
    stde::shared_ptr<OrvelEngine::Prefab> ShoggothBullet; // the bullet fired; may be empty
    stde::shared_ptr<OrvelEngine::Prefab> ShoggothPrefab; // the small Shoggoth of the split; may be empty
    float MinDistance = 0.0f;  // it walks while farther than this from the player
    float fireTimer = 0.0f;    // seconds to the next shot; counts down
    float fireInterval = 0.0f; // seconds between shots, 1 / FireRate from Awake; FireRate keeps its stored value
};
