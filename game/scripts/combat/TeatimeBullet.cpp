/*
 * Overrides how a Bullet ends and how it is copied. The end spawns BulletImpact under the enemies
 * root, and a copy takes the registered properties first and the remaining bullet state after
 * them.
 */
#include "game/scripts/combat/TeatimeBullet.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/GameLookups.h"

TeatimeBullet::TeatimeBullet(OrvelEngine::GameObject* owner) : Bullet(owner)
{
}

void TeatimeBullet::OnBulletEnd()
{
    OrvelEngine::GameObject* splash = OrvelEngine::Prefab::Instantiate(BulletImpact, GameLookups::EnemiesRoot(),
                                                                       OrvelEngine::Vector2(0.0f, 0.0f), true);
    if (splash == nullptr)
        return;
    splash->transform()->SetAsFirstSibling();
    // Replaces the (0, 0) given at creation with the bullet's world position.
    splash->transform()->SetPosition(transform()->position());
}

stde::shared_ptr<OrvelEngine::Component> TeatimeBullet::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<TeatimeBullet> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    // Runs on the finished copy, since CloneRegistered carries only what is registered.
    CopyBulletStateTo(*copy);
    return copy;
}

RTTR_REGISTRATION
{
    RegisterGameScript<TeatimeBullet>("TeatimeBullet", GameScriptPools::TeatimeBullet);
}
