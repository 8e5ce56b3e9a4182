#pragma once
#include "engine/scene/Script.h"
#include "game/menus/IGameWindow.h"

// The plainest window: open shows its game object, close hides it.
class BasicGameWindow : public OrvelEngine::Script, public IGameWindow
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit BasicGameWindow(OrvelEngine::GameObject* owner);
    ~BasicGameWindow() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    void Open() override;
    void Close() override;
};
