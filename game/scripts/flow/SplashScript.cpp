/*
 * Shows the splash screen for a set time, then asks for the next scene. Start begins the
 * countdown, applies the player's stored volume before the menu is reached and hooks up the two
 * focus listeners made in the constructor. Update ends the wait when time runs out or, after a
 * short minimum, on a skip key.
 */
#include "game/scripts/flow/SplashScript.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/runtime/AudioManager.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/InterruptManager.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/SceneTransition.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/RecordKeys.h"
#include "game/scripts/flow/RecordValues.h"

namespace Game
{
namespace Movra
{
SplashScript::SplashScript(OrvelEngine::GameObject* owner)
    : Script(owner),
      focusLostListener(new Listener<void, SplashScript>(&SplashScript::OnFocusLost, this)),
      focusGainedListener(new Listener<void, SplashScript>(&SplashScript::OnFocusGained, this))
{
}

// The same bare name, without namespaces, that the registration below uses.
const char* SplashScript::GetUniqueTypeName() const
{
    return "SplashScript";
}

stde::shared_ptr<OrvelEngine::Component> SplashScript::Clone(OrvelEngine::GameObject& newOwner)
{
    // The registered fields, then the working state a copy carries too.
    stde::shared_ptr<SplashScript> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    // timeLeft is not a registered field, so it is copied by hand; the copy's own Start sets it
    // back to duration.
    if (copy)
        copy->timeLeft = timeLeft;
    return copy;
}

void SplashScript::Start()
{
    timeLeft = duration;
    if (OrvelEngine::Audio::AudioManager* audio = OrvelEngine::Audio::AudioManager::instance)
    {
        // A failed read leaves the variable untouched, so the default stands when the records hold
        // no number for the volume.
        double volume = DefaultVolume;
        TryGetRecordNumber(RecordKeys::Volume, volume);
        audio->SetMasterVolume(static_cast<float>(volume));
    }
    if (OrvelEngine::InterruptManager::instance != nullptr)
    {
        OrvelEngine::InterruptManager::AddFocusLostListener(focusLostListener);
        OrvelEngine::InterruptManager::AddFocusGainedListener(focusGainedListener);
    }
}

bool SplashScript::SkipPressed()
{
    using OrvelEngine::Input;
    using OrvelEngine::KeyCode;
    // Without an input system nothing can skip, and the splash runs its full time.
    if (Input::instance == nullptr)
        return false;
    return Input::GetMouseLeftDown() || Input::GetKeyDown(KeyCode::MouseRight) || Input::GetKeyDown(KeyCode::Space) ||
           Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::A) || Input::GetKeyDown(KeyCode::Escape);
}

void SplashScript::Update()
{
    // duration - timeLeft is the time already shown: with duration 5 and timeLeft 3.5 it is 1.5
    // seconds, and skip keys count only once that exceeds SkipAfter. After the end timeLeft keeps
    // falling below 0, so the request repeats.
    timeLeft -= OrvelEngine::Time::GetDeltaTime();
    // Asked again every frame once due: the transition ignores requests while it runs.
    if (timeLeft < 0.0f || (duration - timeLeft > SkipAfter && SkipPressed()))
        Game::SceneTransition::ChangeScene(nextScene, 0.5f, 1.0f, 1.0f);
}

// Focus changes are only logged; neither handler touches the countdown.
void SplashScript::OnFocusLost()
{
    OrvelEngine::Debug::Log("Splash screen: focus lost");
}

void SplashScript::OnFocusGained()
{
    OrvelEngine::Debug::Log("Splash screen: focus gained");
}
} // namespace Movra
} // namespace Game

RTTR_REGISTRATION
{
    using Game::Movra::SplashScript;
    RegisterGameScript<SplashScript>("SplashScript", GameScriptPools::SplashScript)
        .property("nextScene", &SplashScript::nextScene)
        .property("duration", &SplashScript::duration);
}
