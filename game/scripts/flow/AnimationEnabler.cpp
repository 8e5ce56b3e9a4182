/*
 * A one-shot timer: Update adds up scaled time and switches on the Animator beside it in the frame
 * where the sum reaches enableTime.
 */
#include "game/scripts/flow/AnimationEnabler.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
AnimationEnabler::AnimationEnabler(OrvelEngine::GameObject* owner) : Script(owner)
{
}

const char* AnimationEnabler::GetUniqueTypeName() const
{
    return "AnimationEnabler";
}

stde::shared_ptr<OrvelEngine::Component> AnimationEnabler::Clone(OrvelEngine::GameObject& newOwner)
{
    // The registered fields, then the working state a copy carries too.
    stde::shared_ptr<AnimationEnabler> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    // Carrying elapsed over means that a copy made 1.5 s into a 2 s wait has only 0.5 s left.
    if (copy)
        copy->elapsed = elapsed;
    return copy;
}

void AnimationEnabler::Update()
{
    // Makes the enabling happen once. With enableTime 2, a frame going from 1.99 to 2.01 enables
    // the Animator; from then on this test returns, so a later disabling is not undone.
    if (!(enableTime > elapsed))
        return;
    elapsed += OrvelEngine::Time::GetDeltaTime();
    if (enableTime <= elapsed)
        if (OrvelEngine::Animator* animator = gameObject->GetComponent<OrvelEngine::Animator>())
            animator->SetEnabled(true);
}
} // namespace Game

RTTR_REGISTRATION
{
    RegisterGameScript<Game::AnimationEnabler>("AnimationEnabler", GameScriptPools::AnimationEnabler)
        .property("enableTime", &Game::AnimationEnabler::enableTime);
}
