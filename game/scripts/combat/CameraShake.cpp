/*
 * Turns shake requests from anywhere in the game into a decaying timer that Update spends frame by
 * frame on the camera's local position. Shake only raises Remaining and Strength, and the movement
 * itself happens in Update. Callers take a weak handle from OnMainCamera and pass it to
 * ShakeIfAlive, so a destroyed camera costs them nothing.
 */
#include "game/scripts/combat/CameraShake.h"

#include <algorithm>

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/SimplexNoise.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

CameraShake::CameraShake(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> CameraShake::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void CameraShake::Awake()
{
    Script::Awake();
    Remaining = 0.0f;
    Strength = 0.0f;
    Settled = false;
}

void CameraShake::Update()
{
    OrvelEngine::Transform* own = transform();
    if (Remaining > 1e-6f)
    {
        Remaining -= OrvelEngine::Time::GetDeltaTime();
        // The noise is sampled at the camera's own last offset, and one value serves both axes, so
        // the offset lies on a diagonal.
        const float n = static_cast<float>(SimplexNoise(own->localPosition()));
        own->SetLocalPosition(OrvelEngine::Vector2(n, n) * Strength);
        return;
    }
    if (Settled)
        return;
    // Runs once per shake, in the first Update after the time is used up; later frames leave the
    // local position alone.
    Settled = true;
    Strength = 0.0f;
    own->SetLocalPosition(OrvelEngine::Vector2(0.0f, 0.0f));
}

void CameraShake::Shake(const float& duration, const float& strength)
{
    // A weaker request never cuts a running shake: with 0.3 seconds left, asking for 0.1 keeps
    // 0.3.
    Remaining = std::max(duration, Remaining);
    Strength = std::max(strength, Strength);
    Settled = false;
}

stde::observer_ptr<CameraShake> CameraShake::OnMainCamera()
{
    OrvelEngine::GameObject* camera = OrvelEngine::GameObject::Find("Main Camera");
    CameraShake* shake = camera != nullptr ? camera->GetComponent<CameraShake>() : nullptr;
    return shake != nullptr ? shake->observer_from_this<CameraShake>() : stde::observer_ptr<CameraShake>();
}

void CameraShake::ShakeIfAlive(const stde::observer_ptr<CameraShake>& target, const float& duration,
                               const float& strength)
{
    if (!target.expired())
        target->Shake(duration, strength);
}

RTTR_REGISTRATION
{
    RegisterGameScript<CameraShake>("CameraShake", GameScriptPools::CameraShake);
}
