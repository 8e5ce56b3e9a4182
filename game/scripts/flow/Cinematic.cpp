/*
 * Runs the camera cut-scene as a small state machine. Start records the camera's position and
 * zoom, pauses the game and shows the bars; Update then advances phase by phaseTimer, and Fly
 * moves the camera during phases 1 and 3. Skipping, a negative duration and the normal finish all
 * lead to End, which undoes what Start changed, so a new way out must go through it too.
 */
#include "game/scripts/flow/Cinematic.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/FollowPlayer.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"

Cinematic::Cinematic(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void Cinematic::Reset()
{
    Script::Reset();
    orthoSizeScale = 1.8f;
    canSkip = true;
}

stde::shared_ptr<OrvelEngine::Component> Cinematic::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void Cinematic::Start()
{
    // Follow goes off before any flight, so that it does not compete with Fly for the camera's
    // position.
    SetFollowing(false);
    startPosition = transform()->position();
    if (OrvelEngine::GameObject* marker = OrvelEngine::GameObject::Find(targetDummy))
    {
        // The position is read first, since the marker is given up on the next line.
        targetPosition = marker->transform()->position();
        marker->Destroy();
    }
    else
    {
        OrvelEngine::Debug::Log("Cinematic cannot find target dummy");
    }
    letterboxAnimator.reset();
    if (OrvelEngine::GameObject* bars = OrvelEngine::GameObject::Find(letterbox))
        if (auto* animator = bars->GetComponent<OrvelEngine::Animator>())
            letterboxAnimator = animator->observer_from_this<OrvelEngine::Animator>();
    moveFrom = startPosition;
    moveTo = targetPosition;
    // Paired with the RemovePause in End.
    GameManager::AddPause();
    OrvelEngine::Camera* camera = OrvelEngine::Camera::GetMain();
    savedOrthoSize = camera != nullptr ? camera->orthographicSize() : 0.0f;
    // With a size of 5 and a scale of 1.8 the camera reaches 9 at the marker, so it shows more of
    // the level there.
    targetOrthoSize = savedOrthoSize * orthoSizeScale;
    // Tested only now because End relies on the pause and savedOrthoSize set above.
    if (startTime < 0.0f)
        End();
    else
        PlayLetterbox(0);
}

void Cinematic::Update()
{
    // The camera is not flown back on a skip: End restores the zoom, and following resumes from
    // wherever the flight had got to.
    if (canSkip && OrvelEngine::Input::GetKeyDown(OrvelEngine::KeyCode::Escape))
    {
        PlayLetterbox(1);
        End();
        return;
    }
    phaseTimer += OrvelEngine::Time::GetUnscaledDeltaTime();
    switch (phase)
    {
    case 0:
        if (phaseTimer <= startTime)
            return;
        // Each phase checks the next one's duration before entering it, so a negative value never
        // reaches Fly as a divisor.
        if (goingTime < 0.0f)
        {
            End();
            return;
        }
        phase = 1;
        // The timer restarts from zero, so time past the limit is dropped: leaving a 1 s wait at
        // 1.02 s does not shorten the flight by 0.02 s.
        phaseTimer = 0.0f;
        return;
    case 1:
        // Fly runs before the time test, so the frame that passes goingTime still moves the
        // camera, and the clamped position lands exactly on moveTo.
        Fly(goingTime, savedOrthoSize, targetOrthoSize);
        if (phaseTimer <= goingTime)
            return;
        if (thereTime < 0.0f)
        {
            End();
            return;
        }
        phase = 2;
        phaseTimer = 0.0f;
        return;
    case 2:
        if (phaseTimer <= thereTime)
            return;
        if (returnTime < 0.0f)
        {
            End();
            return;
        }
        phase = 3;
        phaseTimer = 0.0f;
        moveFrom = targetPosition;
        // Without a live player the camera comes back to where it started.
        moveTo = Player::instance.expired() ? startPosition : Player::instance->transform()->position();
        return;
    case 3:
        Fly(returnTime, targetOrthoSize, savedOrthoSize);
        if (phaseTimer <= returnTime)
            return;
        // The bars leave only once the camera is back; phase 4 then gives them endTime seconds
        // before End removes the component.
        PlayLetterbox(1);
        phase = 4;
        phaseTimer = 0.0f;
        return;
    default:
        if (phaseTimer > endTime)
            End();
        return;
    }
}

void Cinematic::End()
{
    if (OrvelEngine::Camera* camera = OrvelEngine::Camera::GetMain())
        camera->SetOrthographicSize(savedOrthoSize);
    GameManager::RemovePause();
    if (!GameManager::instance.expired())
        GameManager::instance->initialInputDisableDuration = 0.5f;
    if (!setActiveOnDestroy.empty())
        if (OrvelEngine::GameObject* next = OrvelEngine::GameObject::Find(setActiveOnDestroy))
            next->SetActive(true);
    SetFollowing(true);
    // Must stay last: the callers do nothing more after End, so no member is used once the
    // component has been taken off.
    RemoveFromGameObject();
}

void Cinematic::Fly(float duration, float fromSize, float toSize)
{
    // One second into a 2 s flight f is 0.5 and eased is about 0.57, so the camera leads the zoom.
    // The inner clamp keeps the base of the power within 0 to 1 on the last frame, when f exceeds
    // 1.
    const float f = phaseTimer / duration;
    const float eased = MathUtil::Clamp01(MathUtil::Pow(MathUtil::Clamp01(f), 0.8f));
    transform()->SetPosition(OrvelEngine::Vector2::Lerp(moveFrom, moveTo, eased));
    if (OrvelEngine::Camera* camera = OrvelEngine::Camera::GetMain())
        camera->SetOrthographicSize(MathUtil::Lerp(fromSize, toSize, f));
}

void Cinematic::PlayLetterbox(int index)
{
    if (!letterboxAnimator.expired())
        letterboxAnimator->Play(index);
}

void Cinematic::SetFollowing(bool on)
{
    if (auto* follow = gameObject->GetComponent<Game::FollowPlayer>())
        follow->SetEnabled(on);
}

// Clone copies the settings registered here, so a new setting left off this list would be lost in
// copies.
RTTR_REGISTRATION
{
    RegisterGameScript<Cinematic>("Cinematic", GameScriptPools::Cinematic)
        .property("targetDummy", &Cinematic::targetDummy)
        .property("letterbox", &Cinematic::letterbox)
        .property("startTime", &Cinematic::startTime)
        .property("goingTime", &Cinematic::goingTime)
        .property("thereTime", &Cinematic::thereTime)
        .property("returnTime", &Cinematic::returnTime)
        .property("endTime", &Cinematic::endTime)
        .property("setActiveOnDestroy", &Cinematic::setActiveOnDestroy)
        .property("cinematicId", &Cinematic::cinematicId)
        .property("orthoSizeScale", &Cinematic::orthoSizeScale)
        .property("canSkip", &Cinematic::canSkip);
}
