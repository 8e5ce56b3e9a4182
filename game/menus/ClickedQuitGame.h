#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
// A button that ends the game after the frame (nothing while the editor runs).
class ClickedQuitGame : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit ClickedQuitGame(OrvelEngine::GameObject* owner);
    ~ClickedQuitGame() override = default;

    // A clone copies the registered settings and listens to its own button from its start.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Listens to the first button of its game object.
    void Start() override;
    void OnClick();

    stde::shared_ptr<Listener<void, ClickedQuitGame>> clickListener; // bound to OnClick
};
} // namespace Game
