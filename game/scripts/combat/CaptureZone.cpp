/*
 * Integrates the player's presence into a progress value and ends the level when it is full. The
 * trigger callbacks only flip Inside and set the animator's speed; Update does the counting from
 * that flag. Animation and progress are therefore two separate clocks, kept alike by deriving both
 * from the same rates.
 */
#include "game/scripts/combat/CaptureZone.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/SceneTransition.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"

namespace
{
// Progress of a full capture.
constexpr float FullProgress = 100.0f;
} // namespace

CaptureZone::CaptureZone(OrvelEngine::GameObject* owner) : Script(owner)
{
    CaptureFactor = 1.0f;
}

stde::shared_ptr<OrvelEngine::Component> CaptureZone::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void CaptureZone::Awake()
{
    Script::Awake();
    Progress = 0.0f;
    Inside = false;
    Captured = false;
    CaptureFactor = 1.0f;
}

void CaptureZone::Start()
{
    if (OrvelEngine::Animator* animator = gameObject->GetComponent<OrvelEngine::Animator>())
    {
        ZoneAnimator = animator->observer_from_this<OrvelEngine::Animator>();
        // The clip stands still until the first trigger contact gives it a speed.
        animator->SetSpeed(0.0f);
    }
    // Without a living player at this moment the area name is not handed over, and no later step
    // repeats it.
    if (!Player::instance.expired())
        Player::instance->AreaClearName = AreaClearName;
}

void CaptureZone::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (!GameLookups::IsPlayer(other))
        return;
    Inside = true;
    CaptureFactor = 1.0f;
    // Seconds for a full capture: at a CaptureRate of 20 and a factor of 1 this is 100 / 20 = 5.
    PaceAnimator(FullProgress / (CaptureRate * CaptureFactor));
}

void CaptureZone::OnTriggerExit(OrvelEngine::GameObject& other)
{
    if (!GameLookups::IsPlayer(other))
        return;
    Inside = false;
    CaptureFactor = 1.0f;
    // The minus sign makes the speed negative, so the clip runs back while progress drains.
    PaceAnimator(-FullProgress / DecayRate);
}

void CaptureZone::PaceAnimator(const float& secondsForFullRun)
{
    if (ZoneAnimator.expired())
        return;
    const stde::shared_ptr<OrvelEngine::AnimationClip>& clip = ZoneAnimator->GetCurrentClip();
    const float duration = clip ? clip->duration : 0.0f;
    // A clip of 2 seconds spread over 5 gets speed 0.4. Without a clip the duration is 0, and so
    // is the speed.
    ZoneAnimator->SetSpeed(duration / secondsForFullRun);
}

void CaptureZone::Update()
{
    if (GameManager::IsPaused())
        return;
    // Tested before this frame's gain or loss, so a capture takes effect in the Update after the
    // one that reached 100, even if the player has stepped out in between.
    if (Progress >= FullProgress)
        Captured = true;
    if (Captured)
    {
        // The locked pause stops every later Update, so the level ends once.
        GameManager::LockPause();
        Game::SceneTransition::ChangeScene(ScoreScene, 0.4f, 1.0f, 1.0f);
        return;
    }
    const float dt = OrvelEngine::Time::GetDeltaTime();
    if (Inside)
    {
        Progress += dt * CaptureFactor * CaptureRate;
        return;
    }
    Progress -= dt * DecayRate;
    // Keeps the drain from going below zero, which would make the next capture take longer.
    if (Progress < 1e-6f)
        Progress = 0.0f;
}

RTTR_REGISTRATION
{
    RegisterGameScript<CaptureZone>("CaptureZone", GameScriptPools::CaptureZone)
        .property("AreaClearName", &CaptureZone::AreaClearName)
        .property("ImpedeFactor", &CaptureZone::ImpedeFactor)
        .property("DecayRate", &CaptureZone::DecayRate)
        .property("CaptureRate", &CaptureZone::CaptureRate);
}
