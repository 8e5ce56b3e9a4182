/*
 * Checks that the menu classes are registered for reflection, created by name, copied, and written
 * to and read from scene JSON. One fixture compares each class's own property list with an
 * expected one, creates the class through CreateGameScript, fills its fields and compares a clone;
 * the other writes a whole game object and reads it back. The expected lists follow registration
 * order, so adding, removing or moving a registered property means changing them here as well.
 * Running state such as clicked and elapsed is not registered, and a copy must start without it.
 */
#include <string>
#include <vector>

#include <rttr/type>

#include "core/Json.h"
#include "engine/scene/SceneFile.h"
#include "game/menus/BGMAudioChanger.h"
#include "game/menus/ClickedChangeScene.h"
#include "game/menus/PointerExitSetActive.h"
#include "game/menus/ClickedSetActive.h"
#include "game/menus/RecordsActivator.h"
#include "game/menus/SetActiveAfterSeconds.h"
#include "game/scripts/GameScriptFactory.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/game/scripts/RegistrationChecks.h"

namespace MenuTests
{
using Names = std::vector<std::string>;

class MenuRegistrationTest : public MenuFixture
{
protected:
    // The properties the class itself registers, in registration order.
    static Names OwnProperties(const rttr::type& type)
    {
        // For a derived class get_properties also lists what its bases registered. Comparing the
        // declaring type drops those, so a class that adds nothing of its own, like BGMAudio,
        // gives an empty list.
        Names names;
        for (const rttr::property& p : type.get_properties())
            if (p.get_declaring_type() == type)
                names.push_back(p.get_name().to_string());
        return names;
    }

    // A copy of original on a new game object, as the class it is.
    template <class T>
    stde::shared_ptr<OrvelEngine::Component> CopyOf(T& original)
    {
        // Clone returns a pointer to the base class, so callers cast it back to T and check it for
        // null before they read any field.
        return original.Clone(*Root("Copy"));
    }
};

TEST_F(MenuRegistrationTest, EveryMenuClassIsRegisteredInOrderCreatedByNameAndCopiedWithEveryField)
{
    struct Case
    {
        const char* name;
        Names properties;
    };
    // Each row pairs a registered name with the properties of that class. The names carry no
    // namespace, even for classes that live in Game. An empty list is a check too: the class must
    // be registered and yet add no property.
    const Case cases[] = {
        {"BGMAudio", {}},
        {"BGMAudioChanger", {"restartIfSameClip", "audioClip", "volume"}},
        {"ButtonSounder", {"pointerclick", "pointerdown", "pointerenter", "pointerexit"}},
        {"ClickedChangeScene", {"sceneName", "waitOneFrame"}},
        {"ClickedQuitGame", {}},
        {"ClickedSetActive", {"setIsActive", "target"}},
        {"ClickedSpriteSetter", {"source", "destination"}},
        {"ClickedColorSetter", {"color", "target"}},
        {"ClickedTextSetter", {"text", "target"}},
        {"ClickedTimeScaleSetter", {"timeScaleValue"}},
        {"DestroyAfter", {"duration"}},
        {"DontDestroyOnLoad", {}},
        {"FollowCursor", {}},
        {"FullscreenToggler", {}},
        {"RecordsActivator", {"target", "recordsKey", "negate"}},
        {"RecordsSaver", {"period"}},
        {"ResetData", {}},
        {"RotatingEntity", {"speed"}},
        {"SFXAudio", {}},
        {"SceneTransition", {}},
        {"WindowedResizer", {"width", "height"}},
        {"MultiSpriteAnimator", {}},
        {"CursorParallax", {"scale"}},
        {"WindowPopper", {"pausesGameplay"}},
        {"WindowStack", {}},
        {"BasicGameWindow", {}},
        {"SetActiveAfterSeconds", {"seconds", "setIsActive", "target", "unscaledTime"}},
        {"TriggerEnteredChangeScene", {"sceneName"}},
        {"RecordsClickedChangeSceneSetter", {"recordsKey"}},
        {"PointerEnterSetActive", {"target", "setIsActive"}},
        {"PointerExitSetActive", {"target", "setIsActive"}},
        {"OnEnablePlayAudio", {}},
    };
    for (const Case& c : cases)
    {
        const rttr::type type = rttr::type::get_by_name(c.name);
        // An unknown name gives an invalid type, for which the later checks would mean nothing, so
        // the test stops here and prints the class name.
        ASSERT_TRUE(type.is_valid()) << c.name;
        EXPECT_EQ(OwnProperties(type), c.properties) << c.name;

        // Each class gets its own holder, so components of different rows never share an object.
        // No frame is run, so they are created and copied without being started.
        GameObject* g = Root("Holder");
        OrvelEngine::Component* created = CreateGameScript(c.name, *g);
        ASSERT_NE(created, nullptr) << c.name;
        // The name has to survive the round trip: the string that creates a component is the one
        // its ToString gives back.
        EXPECT_EQ(created->ToString(), c.name);
        // A distinct value in every registered field (no clip is given), which the copy carries.
        RegistrationChecks::FillEveryField(created, type, RegistrationChecks::Assets{});
        stde::shared_ptr<OrvelEngine::Component> copy = created->Clone(*Root("Copy"));
        ASSERT_NE(copy, nullptr) << c.name;
        EXPECT_EQ(copy->ToString(), c.name);
        // The comparison goes through the registered type, so state outside the registration is
        // not covered here; the next test looks at that with clicked and elapsed.
        RegistrationChecks::ExpectSameFields(created, copy.get(), type, c.name);
    }
}

TEST_F(MenuRegistrationTest, CopiesTakeTheRegisteredSettingsAndStartFresh)
{
    GameObject* g = Root("Original");
    auto* setActive = g->AddComponent<Game::ClickedSetActive>();
    setActive->target = "Panel";
    setActive->setIsActive = true;
    auto copy1 = stde::dynamic_pointer_cast<Game::ClickedSetActive>(CopyOf(*setActive));
    ASSERT_NE(copy1, nullptr);
    EXPECT_EQ(copy1->target, "Panel");
    EXPECT_TRUE(copy1->setIsActive);

    auto* change = g->AddComponent<Game::ClickedChangeScene>();
    change->sceneName = "scenes/menu";
    change->waitOneFrame = true;
    // State of a running scene, not a registered setting: true in the original, it must be false
    // in the copy, or the copy would begin as if already clicked.
    change->clicked = true;
    auto copy2 = stde::dynamic_pointer_cast<Game::ClickedChangeScene>(CopyOf(*change));
    ASSERT_NE(copy2, nullptr);
    EXPECT_EQ(copy2->sceneName, "scenes/menu");
    EXPECT_TRUE(copy2->waitOneFrame);
    EXPECT_FALSE(copy2->clicked);

    auto* activator = g->AddComponent<Game::RecordsActivator>();
    activator->target = "Gun";
    activator->recordsKey = "unlockedRPC";
    activator->negate = true;
    auto copy3 = stde::dynamic_pointer_cast<Game::RecordsActivator>(CopyOf(*activator));
    ASSERT_NE(copy3, nullptr);
    EXPECT_EQ(copy3->target, "Gun");
    EXPECT_EQ(copy3->recordsKey, "unlockedRPC");
    EXPECT_TRUE(copy3->negate);

    auto* timer = g->AddComponent<SetActiveAfterSeconds>();
    timer->seconds = 3.0f;
    timer->setIsActive = false;
    timer->target = "Door";
    timer->unscaledTime = true;
    // Two of the three seconds have passed in the original. The copy must begin at 0 and so wait
    // its full time.
    timer->elapsed = 2.0f;
    // The enabled state is no property of this class's own list, but the copy has to carry it all
    // the same.
    timer->SetEnabled(false);
    auto copy4 = stde::dynamic_pointer_cast<SetActiveAfterSeconds>(CopyOf(*timer));
    ASSERT_NE(copy4, nullptr);
    EXPECT_FLOAT_EQ(copy4->seconds, 3.0f);
    EXPECT_FALSE(copy4->setIsActive);
    EXPECT_EQ(copy4->target, "Door");
    EXPECT_TRUE(copy4->unscaledTime);
    EXPECT_FLOAT_EQ(copy4->elapsed, 0.0f);
    EXPECT_FALSE(copy4->IsEnabled());
}

class MenuSceneFileTest : public SceneTests::AssetSceneFixture
{
protected:
    // CreateGameScript, the function that turns a class name into a component, is handed to the
    // base fixture, since the scene code has to build game classes from the names in the JSON.
    MenuSceneFileTest() : AssetSceneFixture(&CreateGameScript) {}

    // The member names of a JSON object, in order.
    static Names Members(const rapidjson::Value& object)
    {
        // RapidJSON keeps members in the order they were added, so comparing this list checks the
        // order as well as the names.
        Names names;
        for (const auto& m : object.GetObject())
            names.push_back(m.name.GetString());
        return names;
    }
};

TEST_F(MenuSceneFileTest, MenuComponentsAreWrittenUnderTheirNamesWithFieldsInOrderAndReadBack)
{
    GameObject* g = Root("Hover");
    // Both flags are set to true because they are false in a newly added component; reading true
    // back proves that the values came from the JSON.
    g->AddComponent<Game::BGMAudioChanger>()->volume = true;
    auto* exit = g->AddComponent<PointerExitSetActive>();
    exit->target = "Tip";
    exit->setIsActive = true;

    const rapidjson::Value written = OrvelEngine::WriteGameObject(*g);
    std::vector<std::string> names;
    for (const auto& component : JsonGetMember(const_cast<rapidjson::Value&>(written), "components").GetArray())
    {
        // The casts only satisfy the non-const references the JSON helpers are given. Nothing here
        // changes the value, which is read back further down.
        rapidjson::Value& entry = const_cast<rapidjson::Value&>(component);
        names.push_back(JsonGetString(JsonGetMember(entry, "name")));
        if (names.back() == "BGMAudioChanger")
        {
            EXPECT_EQ(Members(JsonGetMember(entry, "fields")),
                      (Names{"isEnabled", "restartIfSameClip", "audioClip", "volume"}));
        }
    }
    // Transform comes first although the test adds none, and the others follow in the order they
    // were added. This check also catches a missing changer, for which the field check in the loop
    // would not run at all.
    EXPECT_EQ(names, (Names{"Transform", "BGMAudioChanger", "PointerExitSetActive"}));

    const stde::shared_ptr<GameObject> read = OrvelEngine::ReadGameObject(written);
    ASSERT_NE(read, nullptr);
    auto* readExit = read->GetComponent<PointerExitSetActive>();
    ASSERT_NE(readExit, nullptr);
    EXPECT_EQ(readExit->target, "Tip");
    EXPECT_TRUE(readExit->setIsActive);
    auto* readChanger = read->GetComponent<Game::BGMAudioChanger>();
    ASSERT_NE(readChanger, nullptr);
    EXPECT_TRUE(readChanger->volume);
}
} // namespace MenuTests
