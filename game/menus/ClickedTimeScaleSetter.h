#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
// A button that sets the game's time scale.
class ClickedTimeScaleSetter : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit ClickedTimeScaleSetter(OrvelEngine::GameObject* owner);
    ~ClickedTimeScaleSetter() override = default;

    // A clone copies the registered settings and listens to its own button from its start.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Listens to the first button of its game object.
    void Start() override;
    void OnClick();

    float timeScaleValue; // the time scale a click sets (registered)
    stde::shared_ptr<Listener<void, ClickedTimeScaleSetter>> clickListener; // bound to OnClick
};
} // namespace Game
