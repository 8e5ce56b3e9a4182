#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
// A button that sets the text of the named game object's text graphic.
class ClickedTextSetter : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit ClickedTextSetter(OrvelEngine::GameObject* owner);
    ~ClickedTextSetter() override = default;

    // A clone copies the registered settings and listens to its own button from its start.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Listens to the first button of its game object.
    void Start() override;
    void OnClick();

    String text;   // the text to show (registered)
    String target; // name or path of the game object whose text graphic shows it (registered)
    stde::shared_ptr<Listener<void, ClickedTextSetter>> clickListener; // bound to OnClick
};
} // namespace Game
