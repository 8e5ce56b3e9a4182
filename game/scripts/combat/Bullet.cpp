#include "game/scripts/combat/Bullet.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/GameScriptPools.h"

OBJECT_POOL(Bullet, GameScriptPools::Bullet);

Bullet::Bullet(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void Bullet::Awake()
{
    Reflected = false;
}

void Bullet::OnBulletEnd()
{
    if (!BulletImpact)
        return;
    OrvelEngine::Transform* parent = GameManager::instance.expired() ? nullptr : GameManager::instance->bulletsRoot;
    OrvelEngine::Prefab::Instantiate(BulletImpact, parent, gameObject->transform()->position(), false);
}

stde::shared_ptr<OrvelEngine::Component> Bullet::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<Bullet> copy = ObjectPool<Bullet>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<OrvelEngine::Component>();
    CopyBulletTo(*copy);
    return copy;
}

void Bullet::CopyBulletTo(Bullet& copy) const
{
    CopyStateTo(copy);
    copy.BulletStatus = BulletStatus;
    copy.Damage = Damage;
    copy.DamageMax = DamageMax;
    copy.CanHitPlayer = CanHitPlayer;
    copy.EnemyBullet = EnemyBullet;
    copy.FloatingTextSpread = FloatingTextSpread;
    copy.FloatingTextSpeed = FloatingTextSpeed;
    copy.BulletImpact = BulletImpact;
    copy.FloatingText = FloatingText;
}

namespace
{
const bool creatorInstalled = GameScriptFactory::SetCreator(
    "Bullet", [](OrvelEngine::GameObject& owner) -> OrvelEngine::Component* { return owner.AddComponent<Bullet>(); });
}

RTTR_REGISTRATION
{
    rttr::registration::class_<Bullet>("Bullet")
        .property("BulletStatus", &Bullet::BulletStatus)
        .property("Damage", &Bullet::Damage)
        .property("EnemyBullet", &Bullet::EnemyBullet)
        .property("CanHitPlayer", &Bullet::CanHitPlayer)
        .property("FloatingText", &Bullet::FloatingText)
        .property("FloatingTextSpread", &Bullet::FloatingTextSpread)
        .property("FloatingTextSpeed", &Bullet::FloatingTextSpeed)
        .property("BulletImpact", &Bullet::BulletImpact);
}
