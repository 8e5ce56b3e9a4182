/*
 * Plays the rewards intro as a chain of steps with no step counter: which objects are active and
 * which animators are enabled tell Update where it is. Start caches the animators and named
 * objects as observers, so an object destroyed later is skipped and not dereferenced. Each step
 * hides its own object and shows the next, which both retires it and arms its successor. The last
 * step clears Halted on the RewardsScreen, whose Update does nothing until then.
 */
#include "game/scripts/flow/RewardAnimationSequence.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/flow/RewardsScreen.h"

namespace
{
stde::observer_ptr<OrvelEngine::Animator> AnimatorOf(OrvelEngine::GameObject* g)
{
    OrvelEngine::Animator* animator = g != nullptr ? g->GetComponent<OrvelEngine::Animator>() : nullptr;
    return animator != nullptr ? animator->observer_from_this<OrvelEngine::Animator>()
                               : stde::observer_ptr<OrvelEngine::Animator>();
}

// An animator that is gone counts as finished, so a scene without one does not hold the sequence.
bool Finished(const stde::observer_ptr<OrvelEngine::Animator>& animator)
{
    return animator.expired() || !animator->IsPlaying();
}

void SetActive(OrvelEngine::GameObject* g, bool active)
{
    if (g != nullptr)
        g->SetActive(active);
}

void SetActive(const stde::observer_ptr<OrvelEngine::GameObject>& g, bool active)
{
    if (!g.expired())
        g->SetActive(active);
}
} // namespace

RewardAnimationSequence::RewardAnimationSequence(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> RewardAnimationSequence::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void RewardAnimationSequence::Awake()
{
    Script::Awake();
    Done = false;
}

// Only the upper bound is checked, so index must not be negative; the callers pass 0 to 2.
OrvelEngine::GameObject* RewardAnimationSequence::Step(int index) const
{
    OrvelEngine::Transform* own = transform();
    return own != nullptr && index < own->childCount() ? own->GetChild(index)->gameObject : nullptr;
}

void RewardAnimationSequence::Start()
{
    for (int i = 0; i < StepCount; ++i)
        StepAnimators[i] = AnimatorOf(Step(i));
    OrvelEngine::GameObject* bar = OrvelEngine::GameObject::Find(ProgressBarName);
    ProgressBar = bar != nullptr ? bar->observer_from_this<OrvelEngine::GameObject>() : stde::observer_ptr<OrvelEngine::GameObject>();
    ProgressBarAnimator = AnimatorOf(bar);
    OrvelEngine::GameObject* display = OrvelEngine::GameObject::Find(WeaponDisplayName);
    WeaponDisplay = display != nullptr ? display->observer_from_this<OrvelEngine::GameObject>()
                                       : stde::observer_ptr<OrvelEngine::GameObject>();
}

void RewardAnimationSequence::Update()
{
    const stde::observer_ptr<OrvelEngine::Animator>& first = StepAnimators[1];
    // The enabled flag serves as the latch here. Switching the animator off below keeps this
    // branch from being taken again, which would show child 2 anew after it had been hidden.
    if (!first.expired() && first->IsEnabled() && !first->IsPlaying())
    {
        first->SetEnabled(false);
        SetActive(Step(1), false);
        SetActive(Step(2), true);
        // Leaves the newly shown child 2 to a later frame, so its animator is not tested in the
        // frame that activates it.
        return;
    }
    const stde::observer_ptr<OrvelEngine::Animator>& second = StepAnimators[2];
    OrvelEngine::GameObject* secondStep = Step(2);
    // Child 2 being active means the first step is over; hiding it below ends this step for good.
    if (secondStep != nullptr && secondStep->activeSelf() && Finished(second))
    {
        if (!second.expired())
            second->SetEnabled(false);
        SetActive(secondStep, false);
        // Child 0 is left alone during both animations and goes away only here, together with
        // child 2.
        SetActive(Step(0), false);
        SetActive(ProgressBar, true);
        SetActive(WeaponDisplay, true);
        return;
    }
    // The bar becoming active marks this last step, and since the bar stays active afterwards,
    // Done is what stops it from repeating.
    if (!ProgressBar.expired() && ProgressBar->activeSelf() && Finished(ProgressBarAnimator) && !Done)
    {
        if (OrvelEngine::GameObject* holder = OrvelEngine::GameObject::Find(RewardsScreenName))
            if (RewardsScreen* screen = holder->GetComponent<RewardsScreen>())
                screen->Halted = false;
        // Set even when no rewards screen was found, so the search by name happens once and not
        // every frame.
        Done = true;
    }
}

RTTR_REGISTRATION
{
    RegisterGameScript<RewardAnimationSequence>("RewardAnimationSequence", GameScriptPools::RewardAnimationSequence)
        .property("ProgressBarName", &RewardAnimationSequence::ProgressBarName)
        .property("RewardsScreenName", &RewardAnimationSequence::RewardsScreenName)
        .property("WeaponDisplayName", &RewardAnimationSequence::WeaponDisplayName);
}
