#pragma once
#include "core/String.h"
#include "engine/scene/Script.h"
#include "game/menus/IGameWindow.h"

// A dialogue box: a game window that types out a chain of messages (DialogueMsg objects found by
// name, firstMsg first) while it holds one pause of the game and the music plays at a tenth. A
// dialogue active when its scene loads opens itself; otherwise a DialogueTrigger opens it. Closing it
// destroys it, so each dialogue is shown once per scene load; its messages belong under it so that
// they go with it.
class Dialogue : public OrvelEngine::Script, public IGameWindow
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit Dialogue(OrvelEngine::GameObject* owner);
    ~Dialogue() override = default;

    // A copy with the two registered settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Shows the first message and puts the dialogue on the window stack (once).
    void Start() override;
    // Keeps the music dimmed while the dialogue stands.
    void Update() override;
    // Gives the music its full volume back.
    void OnDestroy() override;

    // Shows the dialogue and adds a pause.
    void Open() override;
    // Removes the pause and destroys the dialogue with its children.
    void Close() override;

    String firstMsg;              // name of the first message's game object (registered)
    float timeBetweenChars = 0.0f; // real seconds between two typed characters (registered)
};
