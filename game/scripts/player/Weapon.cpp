/*
 * Times a gun's shots, makes its bullets, and animates its kick and muzzle flash. Awake has to run
 * before any shot, because it turns the stored rate into the interval that ShotDue compares with
 * the clock. Update advances that clock and hides a finished flash. StandardShot asks ShotDue, has
 * ShootBullet place, aim and load one bullet, and ends in FinishShot. FireTimer ties these
 * together: Update raises it, ShotDue reads it and FinishShot sets it back to zero.
 */
#include "game/scripts/player/Weapon.h"

#include <cmath>

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/ui/AnimatedImage.h"
#include "core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Time.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"
#include "game/scripts/GameScriptPools.h"

Weapon::Weapon(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void Weapon::Awake()
{
    Ammo = AmmoMax;
    // The stored rate stays as the file has it, so a clone of a live gun converts it only once.
    FireInterval = 1.0f / FireRate;
    FireTimer = FireInterval;
    // Cleared first, so a gun without a "MuzzleFlare" child ends up with both pointers empty.
    MuzzleFlareAnimator.reset();
    MuzzleFlareImage.reset();
    if (OrvelEngine::Transform* flare = transform()->Find("MuzzleFlare"))
    {
        if (auto* animator = flare->gameObject->GetComponent<OrvelEngine::Animator>())
            MuzzleFlareAnimator = animator->observer_from_this<OrvelEngine::Animator>();
        if (auto* image = flare->gameObject->GetComponent<OrvelEngine::UI::AnimatedImage>())
            MuzzleFlareImage = image->observer_from_this<OrvelEngine::UI::AnimatedImage>();
    }
    RecoilTimer = 0.01f;
    AttackMultiplier = 1.0f;
}

void Weapon::Start()
{
    RestPosition = transform()->localPosition();
    RecoilPosition = RestPosition + OrvelEngine::Vector2(10.0f, 10.0f);
}

void Weapon::Update()
{
    if (GameManager::IsPaused())
        return;
    const float dt = OrvelEngine::Time::GetDeltaTime();
    FireTimer += dt;
    // Runs before the fire button is looked at, so a flash still ends after the button is
    // released.
    UpdateFiring();
    if (Player::instance.expired() || !Player::instance->FireHeld)
        return;
    OrvelEngine::Transform* own = transform();
    const OrvelEngine::Vector2 at = own->localPosition();
    // The kick halves the remaining distance per update. From (5, 5) towards (10, 10) the squared
    // distance falls 50, 12.5, 3.1 and so on, passing below 0.01 after seven moves. The timer is
    // then set again and the next update pulls the gun halfway back to rest.
    if (RecoilTimer > 0.000001f)
    {
        own->SetLocalPosition(at + (RestPosition - at) * 0.5f);
        RecoilTimer -= dt;
        return;
    }
    if (at.SqrDistance(RecoilPosition) < 0.01f)
        RecoilTimer = 0.01f;
    own->SetLocalPosition(at + (RecoilPosition - at) * 0.5f);
}

float Weapon::AddAmmo(float fraction)
{
    // With AmmoMax 30 and fraction 0.25 the gain is 7.5: seven rounds go in and 7.5 is returned.
    const float gain = static_cast<float>(AmmoMax) * fraction;
    const int refill = Ammo + static_cast<int>(gain);
    Ammo = refill < AmmoMax ? refill : AmmoMax;
    return gain;
}

void Weapon::Fire()
{
}

void Weapon::UpdateFiring()
{
    // Both come from the gun's own child and live as long as the gun, but a gun built without the
    // child has neither.
    if (MuzzleFlareAnimator.expired() || MuzzleFlareAnimator->IsPlaying())
        return;
    MuzzleFlareAnimator->SetEnabled(false);
    if (!MuzzleFlareImage.expired())
        MuzzleFlareImage->SetEnabled(false);
    MuzzleFlareAnimator->Play(0);
}

void Weapon::OnHolster()
{
}

OrvelEngine::Vector2 Weapon::GetAimDirection(const OrvelEngine::Vector2& origin)
{
    // The world point under the cursor, the one the player faces: the scaled position is in world
    // units from the view centre.
    OrvelEngine::Vector2 point = OrvelEngine::Input::GetMousePosition(true);
    if (OrvelEngine::Camera* camera = OrvelEngine::Camera::GetMain())
        point = camera->gameObject->transform()->TransformPoint(point);
    const OrvelEngine::Vector2 direction = (point - origin).normalized();
    // Radians to degrees: a direction of (0, 1) gives 90.
    aimAngle = std::atan2(direction.y, direction.x) * 57.29577951308232f;
    return direction;
}

bool Weapon::ShotDue() const
{
    // For a FireRate of 0, Awake leaves both the interval and the clock infinite, and the
    // comparison alone would then be true in every update.
    return std::isfinite(FireInterval) && FireTimer >= FireInterval;
}

float Weapon::RollDamage() const
{
    // A roll of 5 with a multiplier of 1.5 gives 7.5, or 15 in god mode.
    const float damage = OrvelEngine::Random::Range(Damage, DamageMax) * AttackMultiplier;
    return Player::godModeEnabled ? damage * 2.0f : damage;
}

OrvelEngine::GameObject* Weapon::SpawnAtFirePoint()
{
    OrvelEngine::Transform* firePoint = transform()->Find("FirePoint");
    const OrvelEngine::Vector2 at = (firePoint != nullptr ? firePoint : transform())->position();
    return OrvelEngine::Prefab::Instantiate(BulletPrefab, Bullet::BulletsRoot(), at, false);
}

Bullet* Weapon::ShootBullet()
{
    OrvelEngine::GameObject* shot = SpawnAtFirePoint();
    if (shot == nullptr)
        return nullptr;
    Bullet* bullet = shot->GetComponent<Bullet>();
    if (bullet == nullptr)
    {
        // The bullet's pool was exhausted (the copy was made without it): skip this one.
        shot->Destroy();
        return nullptr;
    }
    // Aims from the bullet's own position, not the gun's, so the flight line passes through the
    // cursor.
    if (auto* body = shot->GetComponent<OrvelEngine::Rigidbody2D>())
        body->SetVelocity(GetAimDirection(shot->transform()->position()) * BulletSpeed);
    bullet->Damage = RollDamage();
    bullet->DamageMax = DamageMax;
    return bullet;
}

void Weapon::FinishShot(bool countAmmo, bool showFlare)
{
    // Time beyond the interval is dropped: with an interval of 0.1 and a clock at 0.13, the next
    // shot still waits a full 0.1.
    FireTimer = 0.0f;
    if (countAmmo)
        --Ammo;
    if (!showFlare)
        return;
    if (!MuzzleFlareAnimator.expired())
        MuzzleFlareAnimator->SetEnabled(true);
    if (!MuzzleFlareImage.expired())
        MuzzleFlareImage->SetEnabled(true);
}

Bullet* Weapon::StandardShot(bool countAmmo, bool showFlare)
{
    if (!ShotDue())
        return nullptr;
    Bullet* bullet = ShootBullet();
    // Runs even when ShootBullet returned null, so a skipped bullet still restarts the clock and,
    // with countAmmo, costs a round.
    FinishShot(countAmmo, showFlare);
    return bullet;
}

stde::shared_ptr<OrvelEngine::Component> Weapon::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<Weapon>(newOwner));
}

void Weapon::CopyWeaponStateTo(Weapon& copy) const
{
    // FireInterval, AttackMultiplier and the flash pointers are not carried over; Awake sets them.
    copy.Ammo = Ammo;
    copy.FireTimer = FireTimer;
}

// CloneGun copies the fields registered here, so working state outside this list has to be copied
// by hand, as CopyWeaponStateTo does.
RTTR_REGISTRATION
{
    RegisterGameScript<Weapon>("Weapon", GameScriptPools::Weapon)
        .property("AmmoMax", &Weapon::AmmoMax)
        .property("BulletPrefab", &Weapon::BulletPrefab)
        .property("HUDPortrait", &Weapon::HUDPortrait)
        .property("FireRate", &Weapon::FireRate)
        .property("Damage", &Weapon::Damage)
        .property("DamageMax", &Weapon::DamageMax)
        .property("BulletSpeed", &Weapon::BulletSpeed);
}
