/*
 * A volley gun on top of Weapon: when a shot is due, Fire draws one random pellet per bullet,
 * launches it and closes the volley with a single FinishShot. With Pellets at 8 that is eight
 * separate draws but one finish.
 */
#include "game/scripts/player/Deafshot.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/player/GunShots.h"

Deafshot::Deafshot(OrvelEngine::GameObject* owner) : Weapon(owner)
{
}

void Deafshot::Fire()
{
    if (!ShotDue())
        return;
    for (unsigned int i = 0; i < Pellets; ++i)
    {
        const GunShots::Pellet pellet = GunShots::Pellet::Draw(MinSpeed, MaxSpeed, Spread);
        // The aim is taken from where this bullet appeared, so it has to exist first. A null
        // bullet skips its launch and the loop goes on.
        if (Bullet* shot = ShootBullet())
            GunShots::Launch(*shot, pellet.Velocity(GetAimDirection(shot->transform()->position())));
    }
    FinishShot(true, false);
}

stde::shared_ptr<OrvelEngine::Component> Deafshot::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<Deafshot>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<Deafshot>("Deafshot", GameScriptPools::Deafshot)
        .property("MinSpeed", &Deafshot::MinSpeed)
        .property("MaxSpeed", &Deafshot::MaxSpeed)
        .property("Spread", &Deafshot::Spread)
        .property("Pellets", &Deafshot::Pellets);
}
