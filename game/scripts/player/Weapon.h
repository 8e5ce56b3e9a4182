#pragma once
#include "core/ObjectPool.h"
#include "core/SharedPtr.h"
#include "core/Vector2.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Animator;
class Prefab;
class Sprite;
namespace UI
{
class AnimatedImage;
}
} // namespace OrvelEngine
class Bullet;

// The base of every gun, the player's and those a boss holds: the registered firing numbers, the fire
// clock, the muzzle flash and the aiming rule. Each kind of gun replaces Fire; most of them fire the
// standard shot.
class Weapon : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit Weapon(OrvelEngine::GameObject* owner);
    ~Weapon() override = default;

    // Fills the magazine, turns FireRate into FireInterval (the first shot is due at once) and finds
    // the muzzle flash.
    void Awake() override;
    // Takes the rest position, and the recoil position 10 units up and right of it.
    void Start() override;
    // Advances the fire clock, runs UpdateFiring and, while the player holds the fire button, shakes
    // the gun.
    void Update() override;

    // Refills by the whole part of AmmoMax x fraction, never past AmmoMax; returns AmmoMax x fraction
    // untruncated (what the pickup reports).
    virtual float AddAmmo(float fraction);
    // One shot when it is due; nothing here.
    virtual void Fire();
    // Hides the muzzle flash once its animation is over and rewinds it to its first layer.
    virtual void UpdateFiring();
    // Called when the loadout puts the gun away; nothing here.
    virtual void OnHolster();
    // Unit direction from origin to the mouse's world position (zero when they coincide, or the
    // mouse position itself from the origin when there is no camera); stores its angle in aimAngle.
    virtual OrvelEngine::Vector2 GetAimDirection(const OrvelEngine::Vector2& origin);

    // A copy with the registered settings and the ammunition and fire clock.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    stde::observer_ptr<OrvelEngine::Animator> MuzzleFlareAnimator;      // Animator of the child "MuzzleFlare", found in Awake
    stde::shared_ptr<OrvelEngine::Prefab> BulletPrefab;                 // what one shot creates; may be empty
    stde::observer_ptr<OrvelEngine::UI::AnimatedImage> MuzzleFlareImage; // the image beside MuzzleFlareAnimator; shown while firing
    float RecoilTimer = 0.0f;              // seconds left of the recoil's return half
    OrvelEngine::Vector2 RecoilPosition;   // local position the gun kicks towards, set in Start
    OrvelEngine::Vector2 RestPosition;     // local position at Start
    int AmmoMax = 0;                       // ammunition capacity
    int Ammo = 0;                          // ammunition left; may fall below 0
    float aimAngle = 0.0f;                 // degrees, counter-clockwise from +x, of the last GetAimDirection
    float Damage = 0.0f;                   // lower end of the damage roll
    float DamageMax = 0.0f;                // upper end of the damage roll; handed to every bullet
    float FireRate = 0.0f;                 // shots per second as stored; never changed at run time
    float FireInterval = 0.0f;             // seconds between shots, 1 / FireRate once awake (infinite for 0: never fires)
    float FireTimer = 0.0f;                // seconds since the last shot
    float BulletSpeed = 0.0f;              // world units per second given to the bullet
    float AttackMultiplier = 0.0f;         // factor on every damage roll; 1 once awake, power-ups change it
    stde::shared_ptr<OrvelEngine::Sprite> HUDPortrait; // the gun's picture on the HUD; may be empty

protected:
    // The working state every gun's clone carries besides the registered fields.
    void CopyWeaponStateTo(Weapon& copy) const;
    // The Clone of a gun kind: a Kind from its pool with every field Kind registers and the working
    // state every gun carries; null when the pool is exhausted. Kinds with working state of their own
    // copy it after.
    template <class Kind>
    stde::shared_ptr<Kind> CloneGun(OrvelEngine::GameObject& newOwner) const
    {
        stde::shared_ptr<Kind> copy = OrvelEngine::CloneRegistered(static_cast<const Kind&>(*this), newOwner);
        if (copy)
            CopyWeaponStateTo(*copy);
        return copy;
    }

    // A shot is due once FireTimer has reached a finite FireInterval.
    bool ShotDue() const;
    // Random::Range(Damage, DamageMax) x AttackMultiplier, doubled while Player::godModeEnabled is set.
    float RollDamage() const;
    // An instance of BulletPrefab under the bullets root at the world position of the child
    // "FirePoint" (the gun's own position without one); null when nothing could be made.
    OrvelEngine::GameObject* SpawnAtFirePoint();
    // The flying part of the standard shot: a bullet at "FirePoint" with velocity = the aim from there
    // x BulletSpeed, the rolled damage and the gun's DamageMax. Null, with nothing left in the scene,
    // when no bullet could be made (no prefab, an exhausted pool, a prefab without a Bullet).
    Bullet* ShootBullet();
    // The end of every shot: FireTimer = 0, one round off when countAmmo, and the muzzle flash
    // shown when showFlare.
    void FinishShot(bool countAmmo, bool showFlare);
    // The standard shot when one is due: ShootBullet, then FinishShot. The bullet, or null when no
    // shot was due or its bullet was skipped.
    Bullet* StandardShot(bool countAmmo, bool showFlare);
};
