/*
 * Runs the main menu's endless chain of explosions off a single countdown. Awake arms the timer,
 * Start looks up the animators and shows the first explosion, and Update counts down, shows the
 * next one and works out the following wait. After the last explosion the same reset that Awake
 * uses begins a new cycle. Showing and hiding are separate: the timer decides when an object
 * appears, its own animator when it goes.
 */
#include "game/scripts/flow/MainMenuKaboomAnimation.h"

#include <string>

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

MainMenuKaboomAnimation::MainMenuKaboomAnimation(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> MainMenuKaboomAnimation::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void MainMenuKaboomAnimation::Awake()
{
    Script::Awake();
    ResetCycle();
}

void MainMenuKaboomAnimation::ResetCycle()
{
    KaboomTimer = Interval;
    CurrentDecrement = Decrement;
    KaboomIndex = 0;
}

void MainMenuKaboomAnimation::Start()
{
    // Child names count from 1 and the array from 0, so "Kaboom1" lands in slot 0. A missing child
    // or animator leaves an empty observer; its turn still takes up its wait.
    for (std::size_t i = 0; i < KaboomCount; ++i)
    {
        OrvelEngine::Transform* child = transform()->Find("Kaboom" + std::to_string(i + 1));
        OrvelEngine::Animator* animator = child != nullptr ? child->gameObject->GetComponent<OrvelEngine::Animator>() : nullptr;
        Kabooms[i] = animator != nullptr ? animator->observer_from_this<OrvelEngine::Animator>()
                                         : stde::observer_ptr<OrvelEngine::Animator>();
    }
    SetOff(KaboomIndex);
}

void MainMenuKaboomAnimation::SetOff(std::size_t index)
{
    if (index < KaboomCount && !Kabooms[index].expired())
        Kabooms[index]->gameObject->SetActive(true);
}

void MainMenuKaboomAnimation::Update()
{
    if (KaboomTimer > 0.000001f)
        KaboomTimer -= OrvelEngine::Time::GetDeltaTime();
    else
    {
        // With Interval 1, Decrement 0.1 and Acceleration 0.05 the waits are 1, 0.85, 0.80 and so
        // on: the decrement grows before it is used, so Decrement alone is never a wait.
        KaboomIndex += 1;
        if (KaboomIndex >= KaboomCount)
        {
            const stde::observer_ptr<OrvelEngine::Animator>& last = Kabooms[KaboomCount - 1];
            if (!last.expired() && last->gameObject->activeSelf() && !last->IsPlaying())
                last->gameObject->SetActive(false);
            ResetCycle();
            SetOff(KaboomIndex);
            return;
        }
        SetOff(KaboomIndex);
        CurrentDecrement += Acceleration;
        KaboomTimer = Interval - CurrentDecrement;
    }
    // Explosions may overlap when waits are shorter than the animations, so all are checked each
    // time, not just the latest.
    for (const stde::observer_ptr<OrvelEngine::Animator>& kaboom : Kabooms)
        if (!kaboom.expired() && kaboom->gameObject->activeSelf() && !kaboom->IsPlaying())
            kaboom->gameObject->SetActive(false);
}

RTTR_REGISTRATION
{
    RegisterGameScript<MainMenuKaboomAnimation>("MainMenuKaboomAnimation", GameScriptPools::MainMenuKaboomAnimation)
        .property("Interval", &MainMenuKaboomAnimation::Interval)
        .property("Decrement", &MainMenuKaboomAnimation::Decrement)
        .property("Acceleration", &MainMenuKaboomAnimation::Acceleration);
}
