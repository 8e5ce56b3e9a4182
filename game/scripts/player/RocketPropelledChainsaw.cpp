/*
 * Adds a motor sound and a camera shake to the Weapon life cycle; Awake, Start, Update and
 * OnDestroy each run the Weapon step before their own. Awake finds the motor source and Start the
 * shake target. Update then matches the motor to the object's active state, and Fire uses the
 * shake target once a shot is due.
 */
#include "game/scripts/player/RocketPropelledChainsaw.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/CameraShake.h"
#include "game/scripts/combat/RPCBullet.h"

RocketPropelledChainsaw::RocketPropelledChainsaw(OrvelEngine::GameObject* owner) : Weapon(owner)
{
}

void RocketPropelledChainsaw::Awake()
{
    Weapon::Awake();
    MotorSource.reset();
    if (auto* source = gameObject->GetComponent<OrvelEngine::AudioSource>())
        MotorSource = source->observer_from_this<OrvelEngine::AudioSource>();
}

void RocketPropelledChainsaw::Start()
{
    Weapon::Start();
    ShakeTarget = CameraShake::OnMainCamera();
}

void RocketPropelledChainsaw::Update()
{
    Weapon::Update();
    if (MotorSource.expired())
        return;
    // Play is called only while the source is silent, so a running motor sound is not restarted
    // every frame.
    const bool playing = MotorSource->IsPlaying();
    if (gameObject->activeInHierarchy() && !playing)
        MotorSource->Play();
    else if (!gameObject->activeInHierarchy() && playing)
        MotorSource->Stop();
}

void RocketPropelledChainsaw::OnDestroy()
{
    Weapon::OnDestroy();
    if (!MotorSource.expired())
        MotorSource->Stop();
}

void RocketPropelledChainsaw::Fire()
{
    if (!ShotDue())
        return;
    CameraShake::ShakeIfAlive(ShakeTarget, 0.5f, 10.0f);
    // The cast also yields null for a null shot, so Speed is written only to an actual RPCBullet.
    if (auto* saw = dynamic_cast<RPCBullet*>(StandardShot(true, true)))
        saw->Speed = BulletSpeed;
}

stde::shared_ptr<OrvelEngine::Component> RocketPropelledChainsaw::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<RocketPropelledChainsaw>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<RocketPropelledChainsaw>("RocketPropelledChainsaw", GameScriptPools::RocketPropelledChainsaw);
}
