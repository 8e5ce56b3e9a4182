#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
namespace UI
{
class Text;
}
} // namespace OrvelEngine
class Dialogue;

// One message of a dialogue, typed out character by character on its own Text in real time (it runs
// while the game is paused). A click or Space shows the whole message at once; the next one moves on
// to nextMsg, or closes the dialogue after the last message. Its awake shows the speakers it names and
// plays their layers.
class DialogueMsg : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit DialogueMsg(OrvelEngine::GameObject* owner);
    ~DialogueMsg() override = default;

    // A copy with the eight registered settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Shows the speakers, takes the message from its Text (which it empties) and finds its dialogue.
    void Awake() override;
    // Presses and typing.
    void Update() override;

    String dialogue;                                      // name of the game object holding the Dialogue (registered)
    String nextMsg;                                       // name of the next message's game object; empty for the last (registered)
    String leftGuy;                                       // name of the left speaker's game object; empty for none (registered)
    String rightGuy;                                      // name of the right speaker's game object; empty for none (registered)
    stde::observer_ptr<OrvelEngine::GameObject> leftGuyObject;  // the left speaker found on awake; empty when none
    stde::observer_ptr<OrvelEngine::GameObject> rightGuyObject; // the right speaker found on awake; empty when none
    String leftLayer;                                     // animator layer played on the left speaker (registered)
    String rightLayer;                                    // animator layer played on the right speaker (registered)
    stde::observer_ptr<Dialogue> ownerDialogue;           // the dialogue found on awake; empty when none
    OrvelEngine::UI::Text* messageText = nullptr;         // its own game object's Text; null when its graphic is none
    String message;                                       // the whole message, taken from messageText on awake
    int typedCount = 0;                                   // characters (bytes) shown so far
    bool finished = false;                                // the whole message is shown
    float typeTimer = 0.0f;                               // real seconds since the last typed character
    bool leftVanishes = false;                            // hide the left speaker when moving on (registered)
    bool rightVanishes = false;                           // hide the right speaker when moving on (registered)

private:
    void Show(const String& text);
    void MoveOn();
};
