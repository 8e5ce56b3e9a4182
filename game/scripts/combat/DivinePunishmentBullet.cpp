/*
 * Gives the plain Bullet behaviour its own registered script type and pool, adding no rules or
 * settings beyond a Clone that yields the right type.
 */
#include "game/scripts/combat/DivinePunishmentBullet.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

DivinePunishmentBullet::DivinePunishmentBullet(OrvelEngine::GameObject* owner) : Bullet(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> DivinePunishmentBullet::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<DivinePunishmentBullet> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    // The registered copy comes first, then the remaining bullet state is written onto it; a
    // failed copy has already been returned empty.
    CopyBulletStateTo(*copy);
    return copy;
}

RTTR_REGISTRATION
{
    RegisterGameScript<DivinePunishmentBullet>("DivinePunishmentBullet", GameScriptPools::DivinePunishmentBullet);
}
