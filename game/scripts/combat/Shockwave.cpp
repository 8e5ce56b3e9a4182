/*
 * Grows the object's scale each frame and resizes its collider to match, while trigger contacts
 * strike the player or end the wave at a wall. Start has to measure the box before Update runs,
 * since each later size is worked out from that first measurement.
 */
#include "game/scripts/combat/Shockwave.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/BossAttacks.h"
#include "game/scripts/combat/GameLookups.h"

Shockwave::Shockwave(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> Shockwave::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void Shockwave::Start()
{
    box = gameObject->GetComponent<OrvelEngine::BoxCollider2D>();
    if (box != nullptr)
    {
        baseWidth = box->width;
        baseHeight = box->height;
    }
}

void Shockwave::Update()
{
    // Growth is added, not multiplied: from scale 1 with ScaleInc 0.5, the scale is 2 after two
    // seconds.
    const float growth = OrvelEngine::Time::GetDeltaTime() * ScaleInc;
    const OrvelEngine::Vector2 scale = transform()->localScale() + OrvelEngine::Vector2(growth, growth);
    transform()->SetLocalScale(scale);
    if (box == nullptr)
        return;
    // Taken from the starting size and not from the current one, which would compound the growth
    // every frame. A box 2 wide at Start is 4 wide at scale 2.
    box->width = baseWidth * scale.x;
    box->height = baseHeight * scale.y;
}

void Shockwave::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    // Striking the player does not end the wave, so it passes through and can strike again on the
    // next step.
    if (GameLookups::IsPlayer(other))
        BossAttacks::StrikePlayer(Damage, transform()->position(), 4000.0f);
    else if (other.HasTag("wall"))
        gameObject->Destroy();
}

void Shockwave::OnTriggerStay(OrvelEngine::GameObject& other)
{
    OnTriggerEnter(other);
}

RTTR_REGISTRATION
{
    RegisterGameScript<Shockwave>("Shockwave", GameScriptPools::Shockwave)
        .property("Speed", &Shockwave::Speed)
        .property("Damage", &Shockwave::Damage)
        .property("ScaleInc", &Shockwave::ScaleInc);
}
