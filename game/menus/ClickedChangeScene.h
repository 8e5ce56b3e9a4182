#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
// A button that changes the scene through the scene transition, in the frame of the click or, with
// waitOneFrame, one frame later. One click makes one request: it is asked again each frame only
// while a running transition turns it away, so a scene that fails to load is not asked for over and
// over, and a later click asks again.
class ClickedChangeScene : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit ClickedChangeScene(OrvelEngine::GameObject* owner);
    ~ClickedChangeScene() override = default;

    // A clone copies sceneName and waitOneFrame; it is not clicked.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Listens to the first button of its game object.
    void Start() override;
    void Update() override;
    void OnClick();
    // Asks the transition for sceneName; a request it takes ends the click.
    void Ask();

    String sceneName;   // scene to change to (registered)
    bool waitOneFrame;  // a click asks for the change one frame later (registered); set by every click
    bool clicked;       // the button has been clicked and its request is not taken yet
    bool framePassed;   // an update has run since that click
    stde::shared_ptr<Listener<void, ClickedChangeScene>> clickListener; // bound to OnClick
    float volumeDuring; // music volume while the transition runs
    float volumeAfter;  // music volume after it
};
} // namespace Game
