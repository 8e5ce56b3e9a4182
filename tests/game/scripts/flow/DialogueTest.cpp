/*
 * Runs dialogues from opening to closing and checks what they hold meanwhile: a pause, a place on
 * the window stack, lowered music, and the speakers and messages they show by name. Build makes a
 * two-message level, and the tests then advance it with Step or a key press and read the typed
 * text, the counts and the log. A zero-length step lets objects start without moving the typing
 * clock. Other tests open a dialogue through a trigger, by a direct event call or a real contact,
 * and one compares the registered settings of the scripts with those of their clones.
 */
#include <string>
#include <vector>

#include <rttr/registration>

#include "core/File.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Text.h"
#include "game/menus/BGMAudio.h"
#include "game/menus/WindowStack.h"
#include "game/scripts/flow/Dialogue.h"
#include "game/scripts/flow/DialogueMsg.h"
#include "game/scripts/flow/DialogueTrigger.h"
#include "game/scripts/flow/PausingWindow.h"
#include "tests/game/scripts/ArenaFixture.h"
#include "tests/game/scripts/LevelFixture.h"

namespace GameScriptTests
{
using UiText = OrvelEngine::UI::Text;

// A level with a window stack, music, two hidden speakers whose animators know the layers "Idle" and
// "Talk", and the dialogue "Intro" (0.05 s a character): "Msg1" ("Hi!", Lucina on the left, who
// stays) and then "Msg2" ("Bye", Movra on the right), both hidden children of the dialogue.
class DialogueTest : public LevelFixture
{
protected:
    // Builds the whole level and loads it, but runs no frame, so a test can still change a message
    // before anything is shown. With dialogueActive false the dialogue stays closed until
    // something activates it.
    void Build(bool dialogueActive)
    {
        // Written before the speakers are made, because Speaker loads this same controller, named
        // there without the assets folder and the extension.
        File::WriteAllText("assets/dialoguetests/speaker.controller",
                           R"({"animatorClipInfos": [{"name": "Idle", "clip": null}, {"name": "Talk", "clip": null}]})");
        Root("Stack")->AddComponent<WindowStack>();
        GameObject* musicObject = Root("Music");
        music = musicObject->AddComponent<OrvelEngine::AudioSource>();
        musicObject->AddComponent<Game::BGMAudio>();
        Level();
        lucina = Speaker("Lucina");
        movra = Speaker("Movra");

        intro = Root("Intro", dialogueActive);
        dialogue = intro->AddComponent<Dialogue>();
        dialogue->timeBetweenChars = 0.05f;
        dialogue->firstMsg = "Msg1";
        first = Message("Msg1", "Hi!");
        first->leftGuy = "Lucina";
        first->leftLayer = "Talk";
        first->nextMsg = "Msg2";
        second = Message("Msg2", "Bye");
        second->rightGuy = "Movra";
        second->rightLayer = "Talk";
        Load();
    }

    GameObject* Speaker(const char* name)
    {
        GameObject* g = Root(name, false);
        g->AddComponent<OrvelEngine::Animator>()->SetController(
            OrvelEngine::Resources::Load<OrvelEngine::Animations::AnimatorController>("dialoguetests/speaker"));
        return g;
    }

    // Needs intro to be set already, as the message becomes its child. The message starts hidden,
    // and the dialogue or the message before it finds it by name.
    DialogueMsg* Message(const char* name, const char* text)
    {
        GameObject* g = Child(intro, name, false);
        g->AddComponent<UiText>()->SetText(text);
        DialogueMsg* msg = g->AddComponent<DialogueMsg>();
        msg->dialogue = "Intro";
        return msg;
    }

    static std::string Shown(DialogueMsg* msg) { return msg->gameObject->GetComponent<UiText>()->GetText(); }

    static std::string Layer(GameObject* speaker)
    {
        return speaker->GetComponent<OrvelEngine::Animator>()->GetCurrentLayerName();
    }

    // The default 0.01 s is far below the 0.05 s a character needs, so text that appears on a
    // click comes from the press and not from the typing clock.
    static void Click(float realDelta = 0.01f) { Press(KeyCode::Space, realDelta); }

    OrvelEngine::AudioSource* music = nullptr;
    GameObject* lucina = nullptr;
    GameObject* movra = nullptr;
    GameObject* intro = nullptr;
    Dialogue* dialogue = nullptr;
    DialogueMsg* first = nullptr;
    DialogueMsg* second = nullptr;
};

TEST_F(DialogueTest, ADialogueActiveAtLoadOpensTypesOnRealTimeAndWalksThroughItsMessages)
{
    Build(true);
    // The first frame opens the dialogue and shows the first message with its text blanked, ready
    // for typing.
    Step(0.0f);
    EXPECT_TRUE(GameManager::IsPaused());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(WindowStack::OpenCount(), 1);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.1f);
    ASSERT_TRUE(first->gameObject->activeSelf());
    EXPECT_TRUE(lucina->activeSelf());
    EXPECT_EQ(Layer(lucina), "Talk");
    EXPECT_EQ(Shown(first), "");

    // One character per frame at most, each after more than 0.05 s of real time; the game is paused.
    std::vector<std::string> typed;
    // Traced: 0.04 s is too short; 0.08 s in total gives "H"; 0.2 s would cover several characters
    // but adds only "i"; 0.06 s adds "!"; the last step has nothing left to type.
    const float deltas[] = {0.04f, 0.04f, 0.2f, 0.06f, 0.06f};
    for (float delta : deltas)
    {
        Step(delta);
        typed.push_back(Shown(first));
    }
    EXPECT_EQ(typed, (std::vector<std::string>{"", "H", "Hi", "Hi!", "Hi!"}));
    EXPECT_TRUE(first->finished);

    // The press that moves on is not also the next message's press.
    Click();
    Step(0.0f);
    EXPECT_TRUE(first->gameObject->destroyed);
    ASSERT_TRUE(second->gameObject->activeSelf());
    EXPECT_FALSE(second->finished);
    // Build leaves leftVanishes unset, so the left speaker outlives her message.
    EXPECT_TRUE(lucina->activeSelf()); // Lucina does not vanish
    EXPECT_TRUE(movra->activeSelf());
    EXPECT_EQ(Layer(movra), "Talk");

    // A press while typing shows the whole message; the next one on the last message closes the dialogue.
    Step(0.06f);
    EXPECT_EQ(Shown(second), "B");
    Click();
    EXPECT_EQ(Shown(second), "Bye");
    EXPECT_TRUE(GameManager::IsPaused());
    Click();
    // Closing has to undo everything opening did: the pause, the time scale, the stack entry and
    // the volume, which goes from 0.1 back to 1.
    EXPECT_TRUE(intro->destroyed);
    EXPECT_FALSE(GameManager::IsPaused());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(WindowStack::OpenCount(), 0);
    EXPECT_FLOAT_EQ(music->GetVolume(), 1.0f);
}

TEST_F(DialogueTest, OnlyThePlayerSetsTheTriggerOffAndTheTriggerGoesWithIt)
{
    // Build has already loaded the level, so the player and the zone added below need the second
    // Load.
    Build(false);
    GameObject* playerObject = Root("Player");
    Player::instance = playerObject->AddComponent<Player>()->observer_from_this<Player>();
    GameObject* zone = Root("Zone");
    zone->AddComponent<DialogueTrigger>()->dialogue = "Intro";
    Load();
    Step();

    // The contact event is invoked by hand, so this test needs no colliders or physics.
    zone->onTriggerEnter().Invoke(*Root("Stranger"));
    EXPECT_FALSE(intro->activeSelf());
    EXPECT_FALSE(zone->destroyed);

    zone->onTriggerEnter().Invoke(*playerObject);
    EXPECT_TRUE(zone->destroyed);
    EXPECT_TRUE(intro->activeSelf());
    EXPECT_TRUE(GameManager::IsPaused());
    // The contact came during a frame; the next frame's start shows the first message, not pushing again.
    Step(0.0f);
    Step(0.0f);
    EXPECT_TRUE(first->gameObject->activeSelf());
    EXPECT_EQ(WindowStack::OpenCount(), 1);
    // A second push would make this 2, and closing the dialogue once would then leave the game
    // paused.
    EXPECT_EQ(GameManager::instance->pauseCount, 1);
}

TEST_F(DialogueTest, ATriggerForNoDialogueWarnsAndStillGoes)
{
    Build(false);
    GameObject* playerObject = Root("Player");
    Player::instance = playerObject->AddComponent<Player>()->observer_from_this<Player>();
    GameObject* zone = Root("Zone");
    // "Music" is an existing object that carries no Dialogue, so the case covers a missing
    // component rather than a missing object.
    zone->AddComponent<DialogueTrigger>()->dialogue = "Music";
    Load();
    Step();
    // Drops what was logged so far, since the comparison below is against the whole log text.
    TakeLog();
    zone->onTriggerEnter().Invoke(*playerObject);
    EXPECT_TRUE(zone->destroyed);
    EXPECT_FALSE(GameManager::IsPaused());
    EXPECT_EQ(Text(TakeLog()), "WARNING__ : DialogueTrigger Zone: no Dialogue on \"Music\"\n");
}

TEST_F(DialogueTest, EscapeClosesADialogueAtOnceAndTheGameResumesWhenNoPauseIsLeft)
{
    Build(true);
    GameObject* screen = Root("PauseScreen", false);
    PausingWindow* pauseScreen = screen->AddComponent<PausingWindow>();
    Step(0.0f);
    // A pause screen over the dialogue: two pauses.
    WindowStack::Push(pauseScreen);
    EXPECT_EQ(GameManager::instance->pauseCount, 2);
    // Taking the screen off lowers the count from 2 to 1, and the dialogue's own pause still holds
    // the game.
    WindowStack::Remove(pauseScreen);
    EXPECT_TRUE(GameManager::IsPaused());

    // The first message is still being typed here: Escape ends the whole dialogue without
    // finishing it or visiting the second.
    Press(KeyCode::Escape);
    EXPECT_TRUE(intro->destroyed);
    EXPECT_FALSE(GameManager::IsPaused());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(music->GetVolume(), 1.0f);
}

TEST_F(DialogueTest, AnEmptyMessageWaitsForAPressAndAMessageWithoutItsDialogueTypesOneCharacterAFrame)
{
    Build(true);
    // Both changes come before the first frame because a message takes up its text and its
    // dialogue when it is shown.
    first->gameObject->GetComponent<UiText>()->SetText("");
    second->dialogue = "Nobody";
    Step(0.0f);
    Step(0.04f);
    EXPECT_FALSE(first->finished);
    // 0.04 + 0.02 = 0.06 s, past the 0.05 s interval: even with no characters, a message counts as
    // finished only after one interval.
    Step(0.02f);
    EXPECT_TRUE(first->finished);
    Step(1.0f);
    EXPECT_TRUE(first->gameObject->activeSelf());

    TakeLog();
    // The press shows the second message within the same frame, which is why its warning is
    // already in the log.
    Click();
    EXPECT_EQ(Text(TakeLog()), "WARNING__ : DialogueMsg Msg2: no Dialogue on \"Nobody\"; the message types one "
                               "character a frame and cannot close a dialogue\n");
    Step(0.0f);
    Step(0.001f);
    Step(0.001f);
    // Without a dialogue there is no interval to wait for: the zero-length step adds nothing, and
    // each 1 ms step adds one character.
    EXPECT_EQ(Shown(second), "By");
}

TEST_F(DialogueTest, TheWindowsAndTheVignetteAreCreatedByNameRegisteredInFileOrderAndCloned)
{
    struct Case
    {
        const char* type;
        std::vector<std::string> names;
    };
    // The names are compared as ordered lists, so moving a registration fails the test as surely
    // as dropping one. An empty list means the type registers nothing of its own.
    const Case cases[] = {
        {"Dialogue", {"timeBetweenChars", "firstMsg"}},
        {"DialogueMsg", {"dialogue", "leftGuy", "rightGuy", "leftLayer", "rightLayer", "nextMsg", "leftVanishes",
                         "rightVanishes"}},
        {"DialogueTrigger", {"dialogue"}},
        {"PausingWindow", {}},
        {"AnimatedVignette", {}},
    };
    GameObject* g = Root("G");
    for (const Case& c : cases)
    {
        const rttr::type type = rttr::type::get_by_name(c.type);
        std::vector<std::string> names;
        for (const rttr::property& p : type.get_properties())
            if (p.get_declaring_type() == type)
                names.push_back(p.get_name().to_string());
        EXPECT_EQ(names, c.names) << c.type;
        OrvelEngine::Component* created = CreateGameScript(c.type, *g);
        ASSERT_NE(created, nullptr) << c.type;
        EXPECT_EQ(rttr::type::get(*created).get_name().to_string(), c.type);

        // Every registered setting reaches the copy; the copy keeps the enabled switch.
        rttr::instance original(created);
        for (const rttr::property& p : type.get_properties())
        {
            // Inherited properties are skipped here and in the other loops; only those the type
            // itself declares are tested. Each string gets its own name as its value, so a clone
            // that swapped leftGuy and rightGuy would be noticed.
            if (p.get_declaring_type() != type)
                continue;
            if (p.get_type() == rttr::type::get<String>())
                p.set_value(original, String(p.get_name().to_string() + " value"));
            else if (p.get_type() == rttr::type::get<bool>())
                p.set_value(original, true);
            else if (p.get_type() == rttr::type::get<float>())
                p.set_value(original, 0.25f);
        }
        // The cast is unchecked, so a type added to the table must derive from Behavior. The
        // switch is turned off so that a copy that merely starts enabled does not pass.
        static_cast<OrvelEngine::Behavior*>(created)->SetEnabled(false);
        stde::shared_ptr<OrvelEngine::Component> copy = created->Clone(*Root("Copy"));
        ASSERT_NE(copy, nullptr) << c.type;
        // Built from a pointer, the instance refers to the copy itself, so the values read below
        // are the copy's own.
        rttr::instance cloned(copy.get());
        for (const rttr::property& p : type.get_properties())
        {
            if (p.get_declaring_type() != type)
                continue;
            EXPECT_EQ(p.get_value(cloned).to_string(), p.get_value(original).to_string()) << c.type << "." << p.get_name();
        }
        EXPECT_FALSE(static_cast<OrvelEngine::Behavior*>(copy.get())->enabled) << c.type;
    }
}
} // namespace GameScriptTests

namespace ArenaTests
{
class DialogueTriggerContactTest : public ArenaFixture
{
};

// Covers the path the direct event calls leave out: the player's position, the physics contact,
// the trigger and then the dialogue.
TEST_F(DialogueTriggerContactTest, WalkingIntoTheZoneOpensTheDialogueOnce)
{
    Root("Stack")->AddComponent<WindowStack>();
    GameObject* intro = Root("Intro", false);
    intro->AddComponent<Dialogue>()->firstMsg = "Msg1";
    // A bare object is enough, as the dialogue only has to find its first message by name and
    // activate it.
    Child(intro, "Msg1", false);
    GameObject* zone = TriggerBox("Zone", Vector2(100.0f, 0.0f), 40.0f, 40.0f);
    zone->AddComponent<DialogueTrigger>()->dialogue = "Intro";
    Load();
    Frame();
    EXPECT_FALSE(intro->activeSelf());

    // This is 5 from the zone's position, well within its 40 by 40 box.
    MovePlayer(Vector2(95.0f, 0.0f));
    Frame();
    EXPECT_TRUE(intro->activeSelf());
    EXPECT_TRUE(GameManager::IsPaused());
    // The contact frame opens the dialogue; its first message appears in the frame after.
    Frame();
    EXPECT_TRUE(OrvelEngine::GameObject::Find("Msg1")->activeSelf());
    // The zone is gone although the player still stands there, so staying in place cannot open the
    // dialogue again.
    EXPECT_EQ(OrvelEngine::GameObject::Find("Zone"), nullptr);
    EXPECT_EQ(manager->pauseCount, 1);
}
} // namespace ArenaTests
