/*
 * Drives the bolt through two phases that WarningDuration alone tells apart. Start fits the
 * animation to the warning and loops its sound, Update counts the value down and then switches
 * animation and sound to the strike, and the trigger callbacks read the same value to decide
 * whether contact hurts.
 */
#include "game/scripts/combat/StormBolt.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/BossAttacks.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/enemies/EnemyActions.h"
#include "game/scripts/flow/GameManager.h"

StormBolt::StormBolt(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> StormBolt::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void StormBolt::Start()
{
    // The speed set below is clip length over warning length: a 1 second clip and a 2 second
    // warning give 0.5, so one pass fills the warning.
    OrvelEngine::Animator* own = gameObject->GetComponent<OrvelEngine::Animator>();
    animator = own != nullptr ? own->observer_from_this<OrvelEngine::Animator>()
                              : stde::observer_ptr<OrvelEngine::Animator>();
    // A bolt without a warning strikes at once; its animation keeps its own pace.
    if (own != nullptr && own->GetCurrentClip() && WarningDuration > 1e-6f)
        own->SetSpeed(own->GetCurrentClip()->duration / WarningDuration);
    audioSource = gameObject->GetComponent<OrvelEngine::AudioSource>();
    if (audioSource != nullptr)
    {
        audioSource->SetClip(AudioWarning);
        audioSource->SetLoop(true);
        audioSource->Play();
    }
}

void StormBolt::Update()
{
    if (GameManager::IsPaused())
        return;
    if (WarningDuration > 1e-6f)
    {
        WarningDuration -= OrvelEngine::Time::GetDeltaTime();
        // The frame that uses up the warning also returns, so the strike animation begins one
        // Update later.
        return;
    }
    if (animator.expired())
        return;
    // Undoes the stretch from Start, so the strike plays at its own pace.
    animator->SetSpeed(1.0f);
    // Works as a latch: once "Strike" is current, later frames skip this branch and the sound is
    // not restarted. The else branch then waits for the animation to end and hides the image.
    if (!EnemyActions::IsCurrent(animator, "Strike"))
    {
        animator->Play("Strike");
        if (audioSource != nullptr)
        {
            audioSource->SetClip(AudioStrike);
            audioSource->SetLoop(false);
            audioSource->Play();
        }
    }
    else if (!animator->IsPlaying())
        if (OrvelEngine::UI::Image* image = gameObject->GetComponent<OrvelEngine::UI::Image>())
            image->SetEnabled(false);
}

void StormBolt::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (!GameLookups::IsPlayer(other) || WarningDuration >= 1e-6f)
        return;
    // Damage is per second: each physics step of contact deals its share, at any frame rate.
    BossAttacks::KnockPlayer(transform()->position(), 50.0f);
    // With Damage 30 and a step of 0.02 seconds, each step deals 0.6, which adds up to 30 over 50
    // steps.
    GameLookups::HurtPlayer(OrvelEngine::Time::GetFixedTimestep() * Damage);
}

void StormBolt::OnTriggerStay(OrvelEngine::GameObject& other)
{
    // A player already inside when the warning runs out gets no new enter event, so the later
    // steps must hurt too.
    OnTriggerEnter(other);
}

RTTR_REGISTRATION
{
    RegisterGameScript<StormBolt>("StormBolt", GameScriptPools::StormBolt)
        .property("WarningDuration", &StormBolt::WarningDuration)
        .property("AudioWarning", &StormBolt::AudioWarning)
        .property("AudioStrike", &StormBolt::AudioStrike)
        .property("Damage", &StormBolt::Damage);
}
