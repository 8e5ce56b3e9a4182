#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Animator;
}

namespace Game
{
// The one way the game changes scenes: a normally hidden object is shown, plays its animator layer
// "In", asks for the new scene, plays "Out" and hides again. The music is turned down while it runs;
// at the end the music volume and the time scale take the values the caller chose.
//
// Set-up: the transition is active in its scene file (its Awake registers and hides it), it is a
// persistent root so that "Out" plays in the new scene, and its animator runs on unscaled time with
// "In" and "Out" not looping.
class SceneTransition : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit SceneTransition(OrvelEngine::GameObject* owner);
    ~SceneTransition() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Takes its animator, becomes the instance and hides its game object.
    void Awake() override;
    void Update() override;

    // Starts a transition to sceneName on the live transition; ignored while one runs. Without a live
    // transition the scene is asked for at once, and the time scale and music volume are set to
    // their after-values straight away. False when a running transition ignored the request.
    static bool ChangeScene(const String& sceneName, const float& volumeDuring, const float& volumeAfter,
                            const float& timeScaleAfter);
    // The live transition, or null.
    static SceneTransition* Live();
    // A scene name the scene manager may be asked for: a relative path of letters, digits, spaces
    // and "_", "-", ".", "/", with no ".." part and no leading "/". Names from records files and
    // scene data pass through here before they become file paths.
    static bool IsSafeSceneName(const String& sceneName);

    static stde::observer_ptr<SceneTransition> instance; // the transition that awoke last

    OrvelEngine::Animator* animator; // its game object's animator, taken on awake; null without one
    int state;                       // 0 idle, 1 "In" playing, 2 "Out" playing
    float volumeAfter;               // music volume set when "Out" has finished
    float timeScaleAfter;            // time scale set when the new scene is asked for
    String targetScene;              // scene asked for; non-empty only from ChangeScene until the request
};
} // namespace Game
