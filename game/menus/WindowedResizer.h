#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
// A button that gives the window a client size while it is windowed. A size larger than the display
// can show whole is not offered: the button hides itself at start.
class WindowedResizer : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit WindowedResizer(OrvelEngine::GameObject* owner);
    ~WindowedResizer() override = default;

    // A clone copies the registered settings and listens to its own button from its start.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Listens to the first button of its game object; hides that game object when the size does not
    // fit on the display.
    void Start() override;
    void OnClick();

    int width;  // client width in pixels a click gives the window (registered)
    int height; // client height in pixels (registered)
    stde::shared_ptr<Listener<void, WindowedResizer>> clickListener; // bound to OnClick
};
} // namespace Game
