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
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/GameScriptPools.h"

OBJECT_POOL(Weapon, GameScriptPools::Weapon);

Weapon::Weapon(OrvelEngine::GameObject* owner) : Script(owner)
{
}

float Weapon::AddAmmo(float fraction)
{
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
    OrvelEngine::Vector2 point = OrvelEngine::Input::GetMousePosition(false);
    if (OrvelEngine::Camera* camera = OrvelEngine::Camera::GetMain())
        point = camera->gameObject->transform()->TransformPoint(point);
    const OrvelEngine::Vector2 direction = (point - origin).normalized();
    aimAngle = std::atan2(direction.y, direction.x) * 57.29577951308232f;
    return direction;
}

stde::shared_ptr<OrvelEngine::Component> Weapon::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<Weapon> copy = ObjectPool<Weapon>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<OrvelEngine::Component>();
    CopyWeaponTo(*copy);
    return copy;
}

void Weapon::CopyWeaponTo(Weapon& copy) const
{
    CopyStateTo(copy);
    copy.AmmoMax = AmmoMax;
    copy.Ammo = Ammo;
    copy.FireRate = FireRate;
    copy.FireTimer = FireTimer;
    copy.Damage = Damage;
    copy.DamageMax = DamageMax;
    copy.BulletPrefab = BulletPrefab;
    copy.HUDPortrait = HUDPortrait;
    copy.BulletSpeed = BulletSpeed;
}

namespace
{
const bool creatorInstalled = GameScriptFactory::SetCreator(
    "Weapon", [](OrvelEngine::GameObject& owner) -> OrvelEngine::Component* { return owner.AddComponent<Weapon>(); });
}

RTTR_REGISTRATION
{
    rttr::registration::class_<Weapon>("Weapon")
        .property("AmmoMax", &Weapon::AmmoMax)
        .property("BulletPrefab", &Weapon::BulletPrefab)
        .property("HUDPortrait", &Weapon::HUDPortrait)
        .property("FireRate", &Weapon::FireRate)
        .property("Damage", &Weapon::Damage)
        .property("DamageMax", &Weapon::DamageMax)
        .property("BulletSpeed", &Weapon::BulletSpeed);
}
