/*
 * Lets callers flash the screen in a colour without holding a vignette. Awake publishes the object
 * through the static current, and Flash works through that reference alone, so a vignette that
 * awakes later takes over the flashes.
 */
#include "game/scripts/flow/AnimatedVignette.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/ui/Image.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

stde::observer_ptr<OrvelEngine::GameObject> AnimatedVignette::current;

AnimatedVignette::AnimatedVignette(OrvelEngine::GameObject* owner) : Behavior(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> AnimatedVignette::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void AnimatedVignette::Awake()
{
    current = gameObject->observer_from_this<OrvelEngine::GameObject>();
    Behavior::Awake();
}

void AnimatedVignette::Flash(const OrvelEngine::Color& colour)
{
    // Two tests are needed: expired covers an object that is gone, destroyed one that is marked
    // for removal but still reachable.
    if (current.expired() || current->destroyed)
        return;
    if (OrvelEngine::UI::Image* image = current->GetComponent<OrvelEngine::UI::Image>())
        image->SetColor(colour);
    // A missing Image costs only the tint, while a missing Animator ends the flash.
    OrvelEngine::Animator* animator = current->GetComponent<OrvelEngine::Animator>();
    if (animator == nullptr)
        return;
    if (!animator->enabled)
        animator->SetEnabled(true);
    animator->Play("Play");
}

RTTR_REGISTRATION
{
    RegisterGameScript<AnimatedVignette>("AnimatedVignette", GameScriptPools::AnimatedVignette);
}
