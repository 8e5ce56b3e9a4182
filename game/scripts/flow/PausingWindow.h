#pragma once
#include "engine/scene/Behavior.h"
#include "game/menus/IGameWindow.h"

// The pause screen: a game window that shows its game object, holds one pause of the game and turns
// the music down to a tenth while it is open. The game manager opens it on Escape.
class PausingWindow : public OrvelEngine::Behavior, public IGameWindow
{
    RTTR_ENABLE(OrvelEngine::Behavior)

public:
    explicit PausingWindow(OrvelEngine::GameObject* owner);
    ~PausingWindow() override = default;

    // A copy with the behaviour state only.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    // Shows the screen, dims the music and adds a pause.
    void Open() override;
    // Removes the pause, restores the music and hides the screen.
    void Close() override;
};
