#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
namespace Movra
{
// The splash screen: shown for duration seconds, or until a skip key after the first half second,
// then the scene nextScene through the scene transition. Its start applies the saved master volume.
// A game object holds at most one.
class SplashScript : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    // A skip key counts once this much of the splash has been shown.
    static constexpr float SkipAfter = 0.5f;
    // The master volume without a saved "volume".
    static constexpr float DefaultVolume = 0.5f;

    explicit SplashScript(OrvelEngine::GameObject* owner);
    ~SplashScript() override = default;

    const char* GetUniqueTypeName() const override;
    // A copy with nextScene, duration and timeLeft, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Starts the countdown, applies the saved volume and listens to the window's focus.
    void Start() override;
    // Counts down and asks for nextScene when the time is up or a skip key went down.
    void Update() override;
    void OnFocusLost();
    void OnFocusGained();

    String nextScene;      // scene shown after the splash
    float timeLeft = 0.0f; // seconds left to show; counts down from duration
    float duration = 0.0f; // seconds the splash is shown
    stde::shared_ptr<Listener<void, SplashScript>> focusLostListener;   // bound to OnFocusLost
    stde::shared_ptr<Listener<void, SplashScript>> focusGainedListener; // bound to OnFocusGained

private:
    // One of the skip keys went down this frame.
    static bool SkipPressed();
};
} // namespace Movra
} // namespace Game
