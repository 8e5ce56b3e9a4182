#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Rigidbody2D;
class Sprite;
namespace UI
{
class Image;
}
} // namespace OrvelEngine
class Health;

// One of the pillars that shield the Apollyon. A corrupted pillar shows its corrupt sprite and its
// streak; shooting its Health down purifies it, and it stays pure until the boss corrupts it again.
// It never moves.
class ApollyonPillar : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit ApollyonPillar(OrvelEngine::GameObject* owner);
    ~ApollyonPillar() override = default;

    // A copy with the registered settings, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // A stand-alone pillar starts corrupted.
    void Awake() override;
    // Takes its parts and its streak; a stand-alone pillar shows its corrupt sprite.
    void Start() override;
    void Update() override;

    // Corrupt sprite, full health, corrupted, streak shown.
    void Corrupt();

    float MoveCD = 0.0f;    // stored in files; only arms moveTimer (registered)
    float MoveFactor = 0.0f; // stored in files; nothing reads it (registered)
    stde::shared_ptr<OrvelEngine::Sprite> CorruptSprite;    // shown while corrupted (registered)
    stde::shared_ptr<OrvelEngine::Sprite> NonCorruptSprite; // shown once purified (registered)
    bool StandAlone = false; // the pillar starts corrupted (registered)
    String StreakName;       // name of the scene object shown while the pillar is corrupted (registered)
    stde::observer_ptr<Health> health;                      // own Health, taken in Start
    stde::observer_ptr<OrvelEngine::Rigidbody2D> rigidbody; // own body, held still; taken in Start
    OrvelEngine::UI::Image* image = nullptr;                // own graphic, taken in Start; null when none
    OrvelEngine::GameObject* streak = nullptr;              // the object named StreakName; null when none
    float moveTimer = 0.0f; // MoveCD once awake; nothing counts it
    bool corrupted = false; // the pillar shields the boss
};
