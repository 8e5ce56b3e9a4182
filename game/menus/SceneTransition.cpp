/*
 * Runs a scene change as a small state machine on a game object that is hidden while idle.
 * ChangeScene stores the request on the live transition and activates its object; Update then
 * plays "In", requests the scene, plays "Out" and hides the object again. State and targetScene
 * carry the progress between frames, while the static instance links the static calls to the
 * object. Scene names are checked just before the request, on both the animated and the immediate
 * path.
 */
#include "game/menus/SceneTransition.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "core/Observers.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/SceneManager.h"
#include "game/menus/BGMAudio.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
namespace
{
void SetMusicVolume(const float& volume)
{
    if (OrvelEngine::AudioSource* music = BGMAudio::GetAudioSource())
        music->SetVolume(volume);
}

// Asks the scene manager for the scene, unless the name could lead the loader outside the assets.
void RequestScene(const String& sceneName)
{
    if (!SceneTransition::IsSafeSceneName(sceneName))
    {
        OrvelEngine::Debug::LogWarning("Refusing to change to scene \"" + sceneName + "\": not a scene name");
        return;
    }
    OrvelEngine::SceneManagement::SceneManager::ChangeScene(sceneName);
}
} // namespace

stde::observer_ptr<SceneTransition> SceneTransition::instance;

SceneTransition::SceneTransition(OrvelEngine::GameObject* owner)
    : Script(owner), animator(nullptr), state(0), volumeAfter(0.0f), timeScaleAfter(0.0f)
{
}

stde::shared_ptr<OrvelEngine::Component> SceneTransition::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void SceneTransition::Awake()
{
    animator = gameObject->GetComponent<OrvelEngine::Animator>();
    instance = observer_from_this<SceneTransition>();
    // Hiding comes last, after the instance is published, so that ChangeScene can still find the
    // object and activate it.
    gameObject->SetActive(false);
}

SceneTransition* SceneTransition::Live()
{
    return Observers::Live(instance);
}

bool SceneTransition::IsSafeSceneName(const String& sceneName)
{
    // The empty test comes first because the first character is read right after it.
    if (sceneName.empty() || sceneName[0] == '/')
        return false;
    // Anything outside this list fails, including backslashes and colons.
    for (const char c : sceneName)
    {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '-' || c == '.' || c == '/' || c == ' ';
        if (!allowed)
            return false;
    }
    // Whole parts are compared: "levels/../x" is refused, while "a..b" passes because its dots do
    // not form a part of their own.
    for (const String& part : sceneName.Split("/"))
        if (part == "..")
            return false;
    return true;
}

bool SceneTransition::ChangeScene(const String& sceneName, const float& volumeDuring, const float& volumeAfter,
                                  const float& timeScaleAfter)
{
    SceneTransition* t = Live();
    if (t == nullptr)
    {
        // A level started on its own has no transition: change without the animation.
        RequestScene(sceneName);
        OrvelEngine::Time::SetTimeScale(timeScaleAfter);
        SetMusicVolume(volumeAfter);
        return true;
    }
    if (t->state != 0)
        return false;
    t->targetScene = sceneName;
    // Activating the object lets Update run, and "In" is started from there.
    t->gameObject->SetActive(true);
    SetMusicVolume(volumeDuring);
    t->volumeAfter = volumeAfter;
    t->timeScaleAfter = timeScaleAfter;
    return true;
}

void SceneTransition::Update()
{
    if (animator == nullptr)
        animator = gameObject->GetComponent<OrvelEngine::Animator>();
    if (!targetScene.empty() && state == 0)
    {
        state = 1;
        if (animator != nullptr)
            animator->Play("In");
    }
    // Both phases wait here until their animation ends. Without an animator nothing waits: the
    // first Update goes from state 0 through 1 to 2, and the next one returns to 0 and hides the
    // object.
    if (animator != nullptr && animator->IsPlaying())
        return;
    // The after-values and the object to hide are read through the instance, which is this
    // transition as long as it is the one that awoke last.
    SceneTransition* current = Live() != nullptr ? Live() : this;
    if (state == 1)
    {
        // A refused name does not stop the sequence; the time scale is still set and "Out" still
        // plays, so the game is not left behind the transition.
        RequestScene(targetScene);
        OrvelEngine::Time::SetTimeScale(current->timeScaleAfter);
        // Left in place, the name would start the same transition again once state is back to 0.
        targetScene.clear();
        if (animator != nullptr)
            animator->Play("Out");
        state = 2;
    }
    else if (state == 2)
    {
        // Back to idle before hiding, since ChangeScene turns requests away while state is not 0.
        state = 0;
        SetMusicVolume(current->volumeAfter);
        current->gameObject->SetActive(false);
    }
}
} // namespace Game

RTTR_REGISTRATION
{
    RegisterGameScript<Game::SceneTransition>("SceneTransition", 79);
}
