#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
// A button that switches between fullscreen and windowed.
class FullscreenToggler : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit FullscreenToggler(OrvelEngine::GameObject* owner);
    ~FullscreenToggler() override = default;

    // A clone copies the registered settings and listens to its own button from its start.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Listens to the first button of its game object.
    void Start() override;
    void OnClick();

    stde::shared_ptr<Listener<void, FullscreenToggler>> clickListener; // bound to OnClick
};
} // namespace Game
