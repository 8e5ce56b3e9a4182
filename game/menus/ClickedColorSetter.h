#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"
#include "core/Color.h"

namespace Game
{
// A button that tints the named game object's graphic; the target is found once, on start.
class ClickedColorSetter : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit ClickedColorSetter(OrvelEngine::GameObject* owner);
    ~ClickedColorSetter() override = default;

    // A clone copies the registered settings and listens to its own button from its start.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Listens to the first button of its game object.
    void Start() override;
    void OnClick();

    stde::observer_ptr<System::Object> targetGraphic; // the target's graphic, found once on start
    String target;              // name or path of the game object to tint (registered)
    OrvelEngine::Color color;   // the colour a click gives it (registered)
    stde::shared_ptr<Listener<void, ClickedColorSetter>> clickListener; // bound to OnClick
};
} // namespace Game
