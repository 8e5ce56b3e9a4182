/*
 * A shotgun on top of Weapon whose Fire plays one bang, calls ShootPellet once per pellet and ends
 * the volley with one FinishShot. ShootPellet combines a random draw with the direction from
 * PelletAim, the virtual step a derived gun can replace while keeping the rest of the volley.
 */
#include "game/scripts/player/EngravedShotgun.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/player/GunShots.h"

EngravedShotgun::EngravedShotgun(OrvelEngine::GameObject* owner) : Weapon(owner)
{
}

void EngravedShotgun::Start()
{
    Weapon::Start();
    ShotgunSource = gameObject->GetComponent<OrvelEngine::AudioSource>();
}

void EngravedShotgun::Fire()
{
    if (!ShotDue())
        return;
    // The source and the clip are both optional; without either the volley is silent but still
    // fired.
    if (ShotgunSource != nullptr && ShotgunAudio)
        ShotgunSource->PlayOneShot(ShotgunAudio, 1.0f);
    for (unsigned int i = 0; i < Pellets; ++i)
        ShootPellet();
    FinishShot(true, true);
}

Bullet* EngravedShotgun::ShootPellet()
{
    // Drawn per pellet, so speed and turn differ within a volley. The aim is taken from the new
    // bullet's own position, which is why the launch waits for a bullet that is not null.
    const GunShots::Pellet pellet = GunShots::Pellet::Draw(MinSpeed, MaxSpeed, Spread);
    Bullet* shot = ShootBullet();
    if (shot != nullptr)
        GunShots::Launch(*shot, pellet.Velocity(PelletAim(shot->transform()->position())));
    return shot;
}

OrvelEngine::Vector2 EngravedShotgun::PelletAim(const OrvelEngine::Vector2& from)
{
    return GetAimDirection(from);
}

stde::shared_ptr<OrvelEngine::Component> EngravedShotgun::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<EngravedShotgun>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<EngravedShotgun>("EngravedShotgun", GameScriptPools::EngravedShotgun)
        .property("MinSpeed", &EngravedShotgun::MinSpeed)
        .property("MaxSpeed", &EngravedShotgun::MaxSpeed)
        .property("Spread", &EngravedShotgun::Spread)
        .property("ShotgunAudio", &EngravedShotgun::ShotgunAudio)
        .property("Pellets", &EngravedShotgun::Pellets);
}
