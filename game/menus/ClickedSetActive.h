#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
// A button that shows or hides the named game object.
class ClickedSetActive : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit ClickedSetActive(OrvelEngine::GameObject* owner);
    ~ClickedSetActive() override = default;

    // A clone copies the registered settings and listens to its own button from its start.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Listens to the first button of its game object.
    void Start() override;
    void OnClick();

    String target;    // name or path of the game object to show or hide (registered)
    bool setIsActive; // the active state given to it (registered)
    stde::shared_ptr<Listener<void, ClickedSetActive>> clickListener; // bound to OnClick
};
} // namespace Game
