/*
 * Fires a boss volley by drawing each pellet's flight, making its bullet, then launching it and
 * marking it hostile. The muzzle flash is shown once per volley, after the loop.
 */
#include "game/scripts/player/Lucina_Shotgun.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/player/BossGuns.h"
#include "game/scripts/player/GunShots.h"

Lucina_Shotgun::Lucina_Shotgun(OrvelEngine::GameObject* owner) : EngravedShotgun(owner)
{
}

void Lucina_Shotgun::Fire()
{
    for (unsigned int i = 0; i < Pellets; ++i)
    {
        // Drawn before the bullet is made, so a pellet that fails still uses up its two random
        // numbers.
        const GunShots::Pellet pellet = GunShots::Pellet::Draw(MinSpeed, MaxSpeed, Spread);
        Bullet* shot = GunShots::Take<Bullet>(SpawnAtFirePoint());
        // A pellet that could not be made is left out, and the others still fly.
        if (shot == nullptr)
            continue;
        GunShots::Launch(*shot, pellet.Velocity(AimDirection));
        shot->Damage = RollDamage();
        BossGuns::MarkHostile(*shot);
    }
    BossGuns::ShowFlash(*this);
}

stde::shared_ptr<OrvelEngine::Component> Lucina_Shotgun::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<Lucina_Shotgun>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<Lucina_Shotgun>("Lucina_Shotgun", GameScriptPools::Lucina_Shotgun);
}
