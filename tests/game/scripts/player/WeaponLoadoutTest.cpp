/*
 * Drives a player's weapon loadout through saved records, number keys, wheel turns and equip
 * calls, then checks the slots, the gun in hand, the HUD portraits and the records written back.
 * The first fixture builds gun prefabs, a HUD wheel and a loadout but does not start them, so a
 * test can fill the records before Begin or StartWith runs the level start that reads them. Small
 * helpers turn the slots, the visible guns and the wheel into values that compare in one
 * expectation. Records, input, time scale and the instance pointers are static state, so the order
 * of these calls matters. The second fixture arms a whole player and follows its shots to an
 * enemy's health and the recorded damage.
 */
#include <map>
#include <string>
#include <vector>

#include "core/File.h"
#include "core/Json.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Sprite.h"
#include "engine/ui/Image.h"
#include "game/scripts/player/BulletGun.h"
#include "game/scripts/player/EternityPistol.h"
#include "game/scripts/player/PlayerStatistics.h"
#include "game/scripts/player/RecordStrings.h"
#include "game/scripts/player/WeaponLoadout.h"
#include "tests/game/scripts/CombatFixture.h"

namespace GameScriptTests
{
using OrvelEngine::Records;

// A loadout under a player, the HUD wheel "WeaponHUD/WeaponCircleBg" with its three portrait images
// (hidden), the default pistol "loadout/pistol" and three plain guns "loadout/a", "loadout/b" and
// "loadout/c", each with a portrait sprite of its own.
class WeaponLoadoutTest : public CombatFixture
{
protected:
    // Runs before each test and leaves the level unstarted: nothing here calls Load, so the tests
    // still decide what the records say.
    WeaponLoadoutTest()
    {
        for (const char* name : {"pistol", "a", "b", "c"})
        {
            // Only the pistol gets the EternityPistol component; the tests tell the default gun
            // from a recorded one by that type.
            const std::string kind = std::string(name) == "pistol" ? "EternityPistol" : "BulletGun";
            WritePrefab(std::string("loadout/") + name,
                        R"({"name": "Gun )" + std::string(name) + R"(", "activeSelf": true, "components": [
                            {"name": "Transform"}, {"name": ")" + kind + R"(", "fields": {"FireRate": 4}}]})");
            // The portrait is set on the loaded template, not in the JSON. The later sprite checks
            // rely on guns made from this prefab carrying the same sprite pointer.
            const auto prefab = OrvelEngine::Resources::Load<OrvelEngine::Prefab>(std::string("loadout/") + name);
            portraits[name] = stde::shared_ptr<OrvelEngine::Sprite>(new OrvelEngine::Sprite(std::string("portraits/") + name));
            prefab->GetTemplate()->GetComponent<Weapon>()->HUDPortrait = portraits[name];
        }
        GameObject* hud = Root("WeaponHUD");
        wheel = Child(hud, "WeaponCircleBg");
        for (int k = 0; k < 3; ++k)
        {
            images[k] = Child(wheel, ("WeaponPortrait" + std::to_string(k)).c_str())->AddComponent<OrvelEngine::UI::Image>();
            // Starting disabled means that an image found enabled later was switched on by the
            // loadout.
            images[k]->SetEnabled(false);
        }
        NewLoadout();
    }

    // A fresh loadout under a fresh player, the one before gone.
    void NewLoadout()
    {
        // Null only on the first call, made by the constructor, when there is no earlier player to
        // remove.
        if (loadoutObject != nullptr)
        {
            // The parent is the player, so destroying it takes the loadout and its guns along. The
            // frame that follows lets this finish before a second loadout exists.
            loadoutObject->transform()->parent()->gameObject->Destroy();
            Frame();
        }
        loadoutObject = Child(Root("Player"), "WeaponLoadout");
        loadout = loadoutObject->AddComponent<WeaponLoadout>();
        // Has to be set before Load, because the level start may already need the default pistol.
        loadout->EternityPistolPrefab = OrvelEngine::Resources::Load<OrvelEngine::Prefab>("loadout/pistol");
    }

    // The instance pointer is static and outlives the fixture, so it is emptied here to keep one
    // test's loadout from showing up in the next.
    ~WeaponLoadoutTest() override { WeaponLoadout::instance = stde::observer_ptr<WeaponLoadout>(); }

    // The level starts: awake, start and a first frame.
    void Begin()
    {
        Load();
        Frame();
        // Drops the messages of the start-up. StartWith leaves them in place, since its caller may
        // want to check them.
        TakeLog();
    }

    // The fallback text keeps a record that was never written apart from one that holds an empty
    // string.
    static String Record(const char* key) { return GetRecordString(key, "<absent>"); }

    // The slots as the names of their guns' objects, "-" for an empty slot, and the one in hand marked "*".
    std::string Slots() const
    {
        // Example: slot 0 empty, "Gun b" in slot 1 and in hand, slot 2 empty gives "- b* -".
        std::string text;
        for (int k = 0; k < 3; ++k)
        {
            Weapon* gun = loadout->SlotWeapon(k);
            text += k == 0 ? "" : " ";
            // Cuts off the four characters "Gun " that the constructor puts before each name. An
            // object name shorter than that would make substr throw.
            text += gun == nullptr ? std::string("-") : gun->gameObject->name().substr(4);
            if (gun != nullptr && gun == loadout->ActiveWeapon)
                text += "*";
        }
        return text;
    }

    // The guns' objects under the loadout that are active, by name.
    std::vector<std::string> ShownGuns() const
    {
        std::vector<std::string> shown;
        // GetChild gives null past the last child, which ends the loop. Stripped guns remain
        // children, so the active flag decides what counts as shown.
        for (int i = 0; loadoutObject->transform()->GetChild(i) != nullptr; ++i)
        {
            GameObject* g = loadoutObject->transform()->GetChild(i)->gameObject;
            if (g->activeSelf())
                shown.push_back(g->name());
        }
        return shown;
    }

    // The raw local rotation, not brought into one turn: -120 and 240 look alike on screen but
    // compare as different here.
    float WheelAngle() const { return wheel->transform()->localRotation(); }

    // One frame with a wheel turn of notches and no time passing, so the wheel shows where a switch put it.
    static void Scroll(float notches)
    {
        Input::SetMouseScroll(notches);
        // Kept so that the scale from before the call returns afterwards, whatever it was.
        const float scale = OrvelEngine::Time::instance->timeScale;
        OrvelEngine::Time::instance->timeScale = 0.0f;
        Frame();
        OrvelEngine::Time::instance->timeScale = scale;
    }

    // Writes one slot record per name. A null leaves the record absent, while an empty string is
    // written as such, and the tests treat the two differently.
    static void Fill(const char* a, const char* b, const char* c)
    {
        const char* names[] = {a, b, c};
        for (int k = 0; k < 3; ++k)
            if (names[k] != nullptr)
                Records::SetString(WeaponLoadout::SlotKey(k), names[k]);
    }

    // A new level whose records hold only these slots and "CurrentWeapon", started.
    void StartWith(const char* slot0, const char* slot1, const char* slot2, const char* current)
    {
        // Clearing comes first so that a slot left null in this case cannot keep the name from the
        // case before. The records must also be complete before Load, which is when the loadout
        // takes them up.
        Records::Clear();
        Fill(slot0, slot1, slot2);
        Records::SetString("CurrentWeapon", current);
        NewLoadout();
        Load();
        Frame();
    }

    // Keyed by the short gun name; the shared pointers keep the sprites alive for the comparisons.
    std::map<std::string, stde::shared_ptr<OrvelEngine::Sprite>> portraits;
    // Plain pointers to components owned by their game objects. The HUD stays when NewLoadout
    // replaces the player, so these remain valid across cases.
    OrvelEngine::UI::Image* images[3] = {};
    GameObject* wheel = nullptr;
    GameObject* loadoutObject = nullptr;
    WeaponLoadout* loadout = nullptr;
};

// With no slot recorded, the loadout falls back to its pistol prefab in slot 0 and writes that
// choice back, including the unlock flag. The unused portrait must stay hidden.
TEST_F(WeaponLoadoutTest, RecordsWithoutGunsGiveTheDefaultPistolAndRecordIt)
{
    Begin();
    EXPECT_EQ(Slots(), "pistol* - -");
    EXPECT_NE(dynamic_cast<EternityPistol*>(loadout->WeaponSlot0), nullptr);
    EXPECT_EQ(ShownGuns(), std::vector<std::string>{"Gun pistol"});
    EXPECT_EQ(Record("WeaponSlot0"), "loadout/pistol");
    EXPECT_TRUE(JsonGetMember(*Records::instance->data, "unlockedEternity").GetBool());
    EXPECT_EQ(Record("CurrentWeapon"), "WeaponSlot0");
    EXPECT_TRUE(images[0]->enabled);
    EXPECT_EQ(images[0]->GetSprite(), portraits["pistol"]);
    EXPECT_FALSE(images[1]->enabled);
}

// Covers how the gun in hand is chosen: the recorded slot if it holds a gun, otherwise the first
// filled slot.
TEST_F(WeaponLoadoutTest, TheRecordsFillTheSlotsAndChooseTheGunInHand)
{
    struct Case
    {
        const char* slot0;
        const char* slot1;
        const char* slot2;
        const char* current;
        std::string slots;
        // Whether the log must contain the complaint about the prefab name.
        bool warned;
    };
    // In the second row the record names slot 0, which is empty, so b in slot 1 is taken. A
    // well-formed name without a prefab, "loadout/none", just leaves its slot empty. Names with
    // "..", a leading slash or a backslash, and the empty name, leave it empty too but also log a
    // warning.
    const Case cases[] = {
        {"loadout/a", "loadout/b", "loadout/c", "WeaponSlot1", "a b* c", false},
        {nullptr, "loadout/b", "loadout/c", "WeaponSlot0", "- b* c", false},
        {"loadout/a", nullptr, "loadout/c", "nonsense", "a* - c", false},
        {"loadout/none", nullptr, "loadout/c", "", "- - c*", false},
        {"../loadout/a", "loadout/b", nullptr, "WeaponSlot0", "- b* -", true},
        {"/loadout/a", "loadout/b", nullptr, "WeaponSlot0", "- b* -", true},
        {"loadout\\a", "loadout/b", nullptr, "WeaponSlot0", "- b* -", true},
        {"", "loadout/b", nullptr, "WeaponSlot0", "- b* -", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slots + (c.slot0 != nullptr ? std::string(" from ") + c.slot0 : ""));
        StartWith(c.slot0, c.slot1, c.slot2, c.current);
        // Taken once per case, so that a warning from one row cannot satisfy or spoil the check of
        // the next.
        const String log = TakeLog();
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(ShownGuns().size(), 1u);
        // At the start the wheel already stands at the angle of the chosen slot, with no turn from
        // slot 0.
        EXPECT_FLOAT_EQ(WheelAngle(), WeaponLoadout::SlotAngle(loadout->ActiveSlot));
        EXPECT_EQ(log.find("is no usable prefab name") != std::string::npos, c.warned) << log;
    }
}

TEST_F(WeaponLoadoutTest, ANumberKeyTakesItsGunAndTheWheelTurnsThereOverOneSecond)
{
    Fill("loadout/a", "loadout/b", "loadout/c");
    Begin();
    EXPECT_EQ(Slots(), "a* b c");

    Input::SetKeyState(OrvelEngine::KeyCode::Num2, true);
    // Half of the one-second turn: the gun has already changed, while the wheel must be somewhere
    // between 0 and 120.
    Frame(0.5f);
    EXPECT_EQ(Slots(), "a b* c");
    EXPECT_EQ(ShownGuns(), std::vector<std::string>{"Gun b"});
    EXPECT_EQ(Record("CurrentWeapon"), "WeaponSlot1");
    EXPECT_GT(WheelAngle(), 0.0f);
    EXPECT_LT(WheelAngle(), 120.0f);
    // Held on, the key for the gun in hand does nothing more.
    Frame(0.6f);
    // Both frames together make 1.1 s, so the turn has ended. Releasing the key here keeps it from
    // competing with the keys pressed next.
    Input::SetKeyState(OrvelEngine::KeyCode::Num2, false);
    EXPECT_FLOAT_EQ(WheelAngle(), 120.0f);
    EXPECT_EQ(Slots(), "a b* c");

    // The first key held wins: Num1 before Num3.
    Input::SetKeyState(OrvelEngine::KeyCode::Num1, true);
    Input::SetKeyState(OrvelEngine::KeyCode::Num3, true);
    Frame();
    EXPECT_EQ(Slots(), "a* b c");
}

// Positive notches go up through the slots and wrap from 2 to 0; the last, negative one wraps back
// from 0 to 2. The target is the slot times 120, hence 240 for slot 2.
TEST_F(WeaponLoadoutTest, WithThreeGunsTheWheelStepsThroughTheSlotsBothWays)
{
    Fill("loadout/a", "loadout/b", "loadout/c");
    Begin();
    std::vector<std::string> seen;
    for (float notches : {1.0f, 1.0f, 1.0f, -1.0f})
    {
        Scroll(notches);
        seen.push_back(Slots());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a b* c", "a b c*", "a* b c", "a b c*"}));
    EXPECT_EQ(ShownGuns(), std::vector<std::string>{"Gun c"});
    EXPECT_FLOAT_EQ(loadout->WheelTargetAngle, 240.0f);
    EXPECT_EQ(Record("CurrentWeapon"), "WeaponSlot2");
}

// With one slot empty, a notch has to land on the other gun. Each row checks the angle right after
// the switch and the angle the wheel is heading for.
TEST_F(WeaponLoadoutTest, WithTwoGunsTheWheelSwapsThemAndTurnsThroughTheNearSide)
{
    struct Case
    {
        const char* slot0;
        const char* slot1;
        const char* slot2;
        const char* current;
        std::string after;
        // The first is the wheel's angle before any easing, the second the angle it settles at.
        float jumpedTo, target;
        const char* record;
    };
    // Angles compare as plain numbers. Going from slot 0 to slot 2 puts the wheel at -120, the
    // same orientation as its target 240, and going back puts it at 360, the same as 0. Only the
    // first two rows begin a third of a turn away from their target.
    const Case cases[] = {
        {"loadout/a", "loadout/b", nullptr, "WeaponSlot0", "a b* -", 0.0f, 120.0f, "WeaponSlot1"},
        {"loadout/a", "loadout/b", nullptr, "WeaponSlot1", "a* b -", 120.0f, 0.0f, "WeaponSlot0"},
        {"loadout/a", nullptr, "loadout/c", "WeaponSlot0", "a - c*", -120.0f, 240.0f, "WeaponSlot2"},
        {"loadout/a", nullptr, "loadout/c", "WeaponSlot2", "a* - c", 360.0f, 0.0f, "WeaponSlot0"},
        {nullptr, "loadout/b", "loadout/c", "WeaponSlot1", "- b c*", 240.0f, 240.0f, "WeaponSlot2"},
        {nullptr, "loadout/b", "loadout/c", "WeaponSlot2", "- b* c", 120.0f, 120.0f, "WeaponSlot1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.after);
        StartWith(c.slot0, c.slot1, c.slot2, c.current);
        // Scroll stops time for its frame, so WheelAngle still reads the starting angle of the
        // turn.
        Scroll(-1.0f);
        EXPECT_EQ(Slots(), c.after);
        EXPECT_EQ(ShownGuns().size(), 1u);
        EXPECT_FLOAT_EQ(WheelAngle(), c.jumpedTo);
        EXPECT_FLOAT_EQ(loadout->WheelTargetAngle, c.target);
        EXPECT_EQ(Record("CurrentWeapon"), c.record);
    }
}

// The shipped HUD's portraits, placed as the first level places them on the wheel: after every switch,
// by a held key, a key tapped within one frame or the wheel, and once the wheel has turned, the
// portrait on top is the gun in hand, standing upright.
TEST_F(WeaponLoadoutTest, TheShippedWheelEndsWithThePortraitOfTheGunInHandOnTop)
{
    String text;
    ASSERT_TRUE(File::TryReadAllText(String(KM_SOURCE_DIR) + "/assets/scenes/level1.scene", text));
    rapidjson::Document scene = JsonParse(text);
    // A stack for walking the scene tree without recursion. It holds pointers into the parsed
    // document, which therefore must stay alive and unchanged during the walk.
    std::vector<const rapidjson::Value*> pending;
    for (const rapidjson::Value& root : scene["roots"].GetArray())
        pending.push_back(&root);
    int placed = 0;
    while (!pending.empty())
    {
        const rapidjson::Value& object = *pending.back();
        pending.pop_back();
        for (const rapidjson::Value& child : object["children"].GetArray())
            pending.push_back(&child);
        const std::string name = object["name"].GetString();
        // Searching backwards from position 0 can only match at the start, so this skips objects
        // whose name lacks the prefix.
        if (name.rfind("WeaponPortrait", 0) != 0)
            continue;
        // Relies on the scene listing the Transform as the first component of each portrait.
        const rapidjson::Value& fields = object["components"][0]["fields"];
        // Finds the fixture's own portrait of the same name and gives it the shipped placement. A
        // name the fixture did not create stops the test.
        OrvelEngine::Transform* portrait = wheel->transform()->Find(name);
        ASSERT_NE(portrait, nullptr) << name;
        portrait->SetLocalPosition(Vector2(fields["localPosition"]["x"].GetFloat(), fields["localPosition"]["y"].GetFloat()));
        portrait->SetLocalRotation(fields["localRotation"].GetFloat());
        ++placed;
    }
    // Guards against a renamed or missing portrait in the scene, which would otherwise leave the
    // fixture's default placement under test.
    ASSERT_EQ(placed, 3);

    // The portrait highest on the screen, which must also stand upright.
    const auto top = [this]() {
        // No portrait chosen yet; the first one is then taken without a comparison. On equal
        // heights the lower index stays.
        int highest = -1;
        for (int k = 0; k < 3; ++k)
            if (highest < 0 || images[k]->transform()->position().y > images[highest]->transform()->position().y)
                highest = k;
        OrvelEngine::Transform* shown = images[highest]->transform();
        // The portrait's local x axis in world space. It comes out as (1, 0) only if the rotations
        // of wheel and portrait cancel and the scale is one.
        const Vector2 right = shown->TransformPoint(Vector2(1.0f, 0.0f)) - shown->position();
        EXPECT_NEAR(right.x, 1.0f, 1e-3f);
        EXPECT_NEAR(right.y, 0.0f, 1e-3f);
        return highest;
    };
    Fill("loadout/a", "loadout/b", "loadout/c");
    Begin();
    EXPECT_EQ(top(), 0);
    // The steps run in sequence, each from the slot the one before left in hand. From slot 2 a
    // notch up wraps to 0, the next gives 1, then two notches down give 0 and 2.
    const struct
    {
        const char* how;
        KeyCode key;    // a number key, or Escape for a wheel turn
        bool tap;       // pressed and released before the frame
        float notches;  // the wheel turn
        int slot;       // the slot in hand afterwards
    } steps[] = {
        {"key 2 held", KeyCode::Num2, false, 0.0f, 1}, {"key 3 tapped", KeyCode::Num3, true, 0.0f, 2},
        {"key 1 tapped", KeyCode::Num1, true, 0.0f, 0}, {"key 3 held", KeyCode::Num3, false, 0.0f, 2},
        {"wheel up", KeyCode::Escape, false, 1.0f, 0},  {"wheel up", KeyCode::Escape, false, 1.0f, 1},
        {"wheel down", KeyCode::Escape, false, -1.0f, 0}, {"wheel down", KeyCode::Escape, false, -1.0f, 2},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.how);
        if (step.key == KeyCode::Escape)
            Input::SetMouseScroll(step.notches);
        else
            Input::SetKeyState(step.key, true);
        // Pressed and released with no frame between: the switch must come from the press itself,
        // not from the key still being down during the update.
        if (step.tap)
            Input::SetKeyState(step.key, false);
        Frame();
        // Ends the held keys before the long wait. For a tap or a wheel turn the key is up already
        // and this changes nothing.
        Input::SetKeyState(step.key, false);
        EXPECT_EQ(loadout->ActiveSlot, step.slot);
        // 60 frames of 0.02 s make 1.2 s, a little more than the turn needs.
        Frames(60); // the wheel's one-second turn
        EXPECT_EQ(top(), step.slot);
    }

    // Two guns: the wheel jumps a third of a turn before it eases in from the near side.
    StartWith("loadout/a", nullptr, "loadout/c", "WeaponSlot0");
    // Slot 1 is empty, so an upward notch goes from 0 to 2 and the next one back to 0.
    for (int slot : {2, 0})
    {
        Input::SetMouseScroll(1.0f);
        Frame();
        Frames(60);
        EXPECT_EQ(loadout->ActiveSlot, slot);
        EXPECT_EQ(top(), slot);
    }
}

// Key 1 points at an empty slot and the wheel has no second gun to go to. The absent record shows
// that starting with slot 1 in hand is not written as a choice.
TEST_F(WeaponLoadoutTest, WithOneGunNeitherKeysNorTheWheelChangeAnything)
{
    Fill(nullptr, "loadout/b", nullptr);
    Begin();
    Input::SetKeyState(OrvelEngine::KeyCode::Num1, true);
    Scroll(1.0f);
    EXPECT_EQ(Slots(), "- b* -");
    EXPECT_EQ(Record("CurrentWeapon"), "<absent>");
}

TEST_F(WeaponLoadoutTest, EquippingTheGunOfAnotherSlotSwapsTheTwoAndTheWheelJumps)
{
    Fill("loadout/a", "loadout/b", "loadout/c");
    Records::SetString("CurrentWeapon", "WeaponSlot2");
    Begin();
    // Kept to prove below that the very same gun object moved to slot 1, not a fresh copy.
    Weapon* a = loadout->WeaponSlot0;
    // An unchanged child count after the swap shows that no gun was created or left behind.
    const int children = loadoutObject->transform()->childCount();

    // Gun a sits in slot 0, so a and b trade places and slot 1 comes into hand, although slot 2
    // was in hand before.
    loadout->EquipWeapon(1, "loadout/a");
    EXPECT_EQ(Slots(), "b a* c");
    EXPECT_EQ(loadout->WeaponSlot1, a);
    EXPECT_EQ(loadoutObject->transform()->childCount(), children);
    EXPECT_EQ(ShownGuns(), std::vector<std::string>{"Gun a"});
    EXPECT_EQ(Record("WeaponSlot0"), "loadout/b");
    EXPECT_EQ(Record("WeaponSlot1"), "loadout/a");
    // No frame has run since the call, so the wheel went from 240 to 120 at once instead of
    // easing.
    EXPECT_FLOAT_EQ(WheelAngle(), 120.0f);
    EXPECT_EQ(images[1]->GetSprite(), portraits["a"]);
    EXPECT_EQ(images[0]->GetSprite(), portraits["b"]);

    // The gun a slot already holds: nothing happens.
    loadout->EquipWeapon(1, "loadout/a");
    EXPECT_EQ(Slots(), "b a* c");
    // The slot records above are read straight after the call; the record of the slot in hand is
    // read after a frame.
    Frame();
    EXPECT_EQ(Record("CurrentWeapon"), "WeaponSlot1");
}

TEST_F(WeaponLoadoutTest, EquippingANewGunIntoAFilledSlotStripsTheOldOne)
{
    Fill("loadout/a", "loadout/b", nullptr);
    Begin();
    // The object is remembered rather than the weapon, because the weapon component is gone after
    // the next call.
    GameObject* old = loadout->WeaponSlot0->gameObject;

    loadout->EquipWeapon(0, "loadout/c");
    EXPECT_EQ(Slots(), "c* b -");
    EXPECT_FALSE(old->activeSelf());
    // The replaced gun's object stays under the loadout, inactive and without its weapon, so it no
    // longer acts as a gun.
    EXPECT_EQ(old->GetComponent<Weapon>(), nullptr);
    EXPECT_EQ(old->transform()->parent(), loadoutObject->transform());
    EXPECT_EQ(ShownGuns(), std::vector<std::string>{"Gun c"});
    EXPECT_EQ(Record("WeaponSlot0"), "loadout/c");
    EXPECT_EQ(images[0]->GetSprite(), portraits["c"]);

    // A new gun into an empty slot, then a name that leads nowhere.
    loadout->EquipWeapon(2, "loadout/a");
    EXPECT_EQ(Slots(), "c b a*");
    EXPECT_TRUE(images[2]->enabled);
    // An unusable name is refused before anything changes: slot 1 keeps gun b and its record, and
    // slot 2 stays in hand.
    loadout->EquipWeapon(1, "../loadout/a");
    EXPECT_EQ(Slots(), "c b a*");
    EXPECT_EQ(Record("WeaponSlot1"), "loadout/b");
}
} // namespace GameScriptTests

namespace GameScriptTests
{
// A whole player in a level with no records: the loadout gives it the default pistol, whose bullets
// ("combat/bullet") fly from a fire point 5 units right of the gun towards the cursor.
class ArmedPlayerTest : public CombatFixture
{
protected:
    // Builds the player from its parts but leaves the start to the test, so that an enemy can be
    // added first.
    ArmedPlayerTest()
    {
        OrvelEngine::Screen::Instantiate();
        OrvelEngine::Screen::instance->size = OrvelEngine::Vector2Int(200, 200);
        // Damage and DamageMax are equal, which leaves the damage roll no spread: each hit counts
        // 10 and the totals can be compared exactly.
        WritePrefab("armed/pistol", R"({"name": "Pistol", "activeSelf": true, "components": [
                        {"name": "Transform"}, {"name": "EternityPistol", "fields": {
                            "BulletPrefab": "combat/bullet", "FireRate": 5, "Damage": 10, "DamageMax": 10,
                            "BulletSpeed": 500}}],
                    "children": [{"name": "FirePoint", "activeSelf": true, "components": [
                        {"name": "Transform", "fields": {"localPosition": {"x": 5, "y": 0}}}]}]})");
        playerObject = Root("Player");
        playerObject->AddComponent<Rigidbody2D>();
        playerObject->AddComponent<OrvelEngine::CircleCollider2D>()->radius = 10.0f;
        Health* health = playerObject->AddComponent<Health>();
        health->MaxHealth = 100.0f;
        health->DamageReductionFactor = 1.0f;
        statistics = playerObject->AddComponent<PlayerStatistics>();
        statistics->ComboTimer = 5.0f;
        player = playerObject->AddComponent<Player>();
        loadout = Child(playerObject, "WeaponLoadout")->AddComponent<WeaponLoadout>();
        // The only source of a gun here, as no slot record is written.
        loadout->EternityPistolPrefab = OrvelEngine::Resources::Load<OrvelEngine::Prefab>("armed/pistol");
    }

    ~ArmedPlayerTest() override
    {
        // Both instance pointers are static and are emptied by hand, and the screen made in the
        // constructor is removed, so that the next test starts without them.
        WeaponLoadout::instance = stde::observer_ptr<WeaponLoadout>();
        PlayerStatistics::instance = stde::observer_ptr<PlayerStatistics>();
        OrvelEngine::Screen::Destroy();
    }

    GameObject* playerObject = nullptr;
    PlayerStatistics* statistics = nullptr;
    Player* player = nullptr;
    WeaponLoadout* loadout = nullptr;
};

// Follows one path from end to end: mouse button, player, loadout, pistol, bullet, enemy health,
// statistics, records.
TEST_F(ArmedPlayerTest, HoldingFireShootsThePistolIntoAnEnemyAndTheRecordsCountTheDamage)
{
    GameObject* enemy = Target("Enemy", "enemy", Vector2(100.0f, 0.0f), 100.0f);
    Load();
    Frame();
    // Assertions rather than expectations, since the steps below use the gun in hand.
    ASSERT_FALSE(WeaponLoadout::instance.expired());
    ASSERT_NE(dynamic_cast<EternityPistol*>(loadout->ActiveWeapon), nullptr);

    Input::SetMousePosition(Vector2(100.0f, 0.0f));
    Input::SetKeyState(OrvelEngine::KeyCode::MouseLeft, true);
    // Five shots a second for half a second of 0.02 s frames: the first at once, then one every 0.2 s.
    Frames(25);
    Input::SetKeyState(OrvelEngine::KeyCode::MouseLeft, false);
    // Time for the last bullet to arrive: 95 units from the fire point to the enemy's centre at a
    // speed of 500 take about 0.19 s, and these frames give 0.4 s.
    Frames(20);
    // Shots at 0, 0.2 and 0.4 s make three hits of 10, so 100 falls to 70 and the total dealt is
    // 30.
    EXPECT_FLOAT_EQ(enemy->GetComponent<Health>()->CurrentHealth, 70.0f);
    EXPECT_FLOAT_EQ(statistics->TotalDamageDealt, 30.0f);
    EXPECT_DOUBLE_EQ(JsonGetMember(*OrvelEngine::Records::instance->data, "TotalDamageDealt").GetDouble(), 30.0);
    // The pistol's count is the same after three shots as on a fresh one, so firing does not use
    // it up.
    EXPECT_EQ(loadout->ActiveWeapon->Ammo, 57005);
    EXPECT_EQ(GetRecordString("CurrentWeapon", ""), "WeaponSlot0");
}
} // namespace GameScriptTests
