#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"
#include "game/scripts/combat/Status.h"

namespace OrvelEngine
{
class Prefab;
class Transform;
} // namespace OrvelEngine
class Health;

// The script of the straight-flying projectiles that the player's guns and the enemies fire, and the
// base of the special bullets. The firing code instantiates a bullet prefab, gives its body a velocity
// and sets its damage; the bullet decides what a hit does and ends itself with OnBulletEnd.
//
// A tilemap collider on a game object named "Water" also lets everything that carries a Bullet pass.
class Bullet : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit Bullet(OrvelEngine::GameObject* owner);
    ~Bullet() override = default;

    // Clears Reflected, so a bullet from a reflected prefab flies as a fresh one.
    void Awake() override;
    // Turns the bullet to face its body's velocity and points a particle force field on it backwards.
    void Start() override;
    // Destroys the bullet, without an impact, once it has left the physics area; nothing while paused.
    void Update() override;
    // The hit rules, by the other object's tags: walls and destructibles end the bullet, enemies and
    // the player take its damage, reflectors bounce it once; untagged objects are ignored.
    void OnColliderEnter(OrvelEngine::GameObject& other) override;
    // Only a hit on the player counts here; it ends the bullet without an impact.
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    // The end of the flight: an instance of BulletImpact under the game manager's bullets root (the
    // scene's top level when there is no live manager or it has no such root), moved to the bullet's
    // world position. Nothing when BulletImpact is empty.
    virtual void OnBulletEnd();

    // A copy with the registered settings and DamageMax; Reflected starts clear.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    // Where bullets and their impacts are parented: the live game manager's bullets root, else the
    // scene's top level (null).
    static OrvelEngine::Transform* BulletsRoot();
    // Damage / DamageMax > 0.8, in float: a positive hit with DamageMax 0 is critical, 0 of 0 is not.
    bool IsCritical() const;

    Status BulletStatus;         // carried, stored and cloned; no rule reads it
    float Damage = 0.0f;         // damage of one hit; the firing code overwrites the prefab's value
    float DamageMax = 0.0f;      // the firing weapon's DamageMax; a hit is critical when Damage / DamageMax > 0.8
    bool CanHitPlayer = false;   // the bullet may damage the player
    bool EnemyBullet = false;    // fired by an enemy: never damages objects tagged "enemy"
    bool Reflected = false;      // bounced off an object tagged "reflector"; cleared by Awake
    float FloatingTextSpread = 0.0f;                  // angle spread of the floating damage text
    float FloatingTextSpeed = 0.0f;                   // speed of the floating damage text
    stde::shared_ptr<OrvelEngine::Prefab> BulletImpact; // effect spawned where the bullet ends; may be empty
    stde::shared_ptr<OrvelEngine::Prefab> FloatingText; // floating damage text; may be empty

protected:
    // The working state a clone carries besides the registered fields (a subclass's clone too).
    void CopyBulletStateTo(Bullet& copy) const;

    // Whether other is the GameObject of the live player.
    static bool IsPlayer(const OrvelEngine::GameObject& other);
    // The damage step on an enemy: its Health takes the hit, and a hit it survives counts for the
    // combo and the damage dealt. Nothing when other carries no Health.
    void DamageEnemy(OrvelEngine::GameObject& other);
    // The player's Health takes the hit; nothing when the player carries none.
    void DamagePlayer(OrvelEngine::GameObject& player);
    // A surviving enemy's hit on the player's statistics: the combo and the damage dealt.
    void CountDamageDealt();
    // The damage of a collider hit on the player, on the player's statistics.
    void CountDamageTaken();
    // OnBulletEnd, then the bullet's own object destroyed.
    void End();
};
