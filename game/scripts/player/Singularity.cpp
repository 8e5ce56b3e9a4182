#include "game/scripts/player/Singularity.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/BlackHoleBullet.h"

Singularity::Singularity(OrvelEngine::GameObject* owner) : Weapon(owner)
{
}

void Singularity::Fire()
{
    if (!ShotDue())
        return;
    if (OrvelEngine::GameObject* hole = SpawnAtFirePoint())
    {
        // The black hole's pool was exhausted (the copy was made without it): skip this one, whose
        // shell would otherwise never leave. The shot still counts.
        if (hole->GetComponent<BlackHoleBullet>() == nullptr)
            hole->Destroy();
        else if (auto* body = hole->GetComponent<OrvelEngine::Rigidbody2D>())
            body->SetVelocity(GetAimDirection(hole->transform()->position()) * BulletSpeed);
    }
    FinishShot(true, true);
}

stde::shared_ptr<OrvelEngine::Component> Singularity::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<Singularity>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<Singularity>("Singularity", GameScriptPools::Singularity);
}
