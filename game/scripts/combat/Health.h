#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Prefab;
namespace UI
{
class Text;
}
} // namespace OrvelEngine

// The hit points of the player, of every enemy and boss and of destructible objects. TakeDamage is the
// one way to hurt it and Heal the one way to mend it; each launches a floating number, and a hit makes
// an enemy flinch and blink or flashes the screen red when the victim is the player. Health never
// destroys its object: owners read CurrentHealth and count at most DeadHealth as dead.
class Health : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    // Hit points at or below this count as dead; cooldowns below it count as spent.
    static constexpr float DeadHealth = 0.000001f;

    explicit Health(OrvelEngine::GameObject* owner);
    ~Health() override = default;

    // Takes damage x DamageReductionFactor off CurrentHealth (a negative damage heals) unless
    // invulnerable or already dead. critical only changes the look of the floating number.
    void TakeDamage(float damage, bool critical);
    // Adds fraction x MaxHealth, capped at MaxHealth and never lowering the hit points; nothing at all
    // at full health.
    void Heal(float fraction);
    bool IsDead() const { return CurrentHealth <= DeadHealth; }

    // DamageReductionFactor 1 for a Health created by name.
    void Reset() override;
    // A copy with the registered settings, the hit points and the invulnerability; timers start over.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Full hit points, timers at zero.
    void Awake() override;
    // Runs the cooldowns down on scaled time and flashes the player's screen once a second at low health.
    void Update() override;

    float LowHealthFlashTimer = 0.0f;   // seconds until the next low-health flash may start
    float MaxHealth = 0.0f;             // full hit points (registered)
    float CurrentHealth = 0.0f;         // current hit points; MaxHealth once awake; goes negative past 0
    float DamageReductionFactor = 0.0f; // multiplier on every incoming damage; 1 after Reset (registered)
    bool Invulnerable = false;          // while set, hits do nothing at all
    float FloatingTextCooldown = 0.0f;  // seconds during which no new floating number appears
    float FloatingTextSpread = 0.0f;    // degrees either side of straight up a number may fly (registered)
    float FloatingTextSpeed = 0.0f;     // launch speed of a number, world units per second (registered)
    stde::shared_ptr<OrvelEngine::Prefab> FloatingText; // the floating number; empty: no numbers (registered)

private:
    // Launches a floating number showing value when numbers are due; the new number's Text, or null
    // when none was shown (or its prefab has no Text). unscaled keeps it moving at a time scale of 0.
    OrvelEngine::UI::Text* LaunchNumber(int value, bool unscaled);
    bool IsPlayers() const;
};
