/*
 * Follows a gun from its pick button into a weapon slot. A click on a WeaponSelector's button
 * stores the gun's prefab path in the static selectedPrefabPath, and a click on the
 * WeaponEquipper's slot writes that path to the slot's record and, when a WeaponLoadout is live,
 * equips the gun there as well. DrawerEquippedSlot works the other way round and shows the
 * portrait of the gun its record names. The selection and the loadout instance are static and
 * outlive a scene, so the fixture clears both after each test.
 */
#include <map>
#include <string>

#include "engine/runtime/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/scripts/flow/DrawerEquippedSlot.h"
#include "game/scripts/flow/WeaponEquipper.h"
#include "game/scripts/flow/WeaponSelector.h"
#include "game/scripts/player/RecordStrings.h"
#include "game/scripts/player/Weapon.h"
#include "game/scripts/player/WeaponLoadout.h"
#include "tests/game/scripts/LevelFixture.h"

namespace GameScriptTests
{
using Game::Movra::DrawerEquippedSlot;
using Game::Movra::WeaponEquipper;
using Game::Movra::WeaponSelector;
using OrvelEngine::Records;
using OrvelEngine::Sprite;
using OrvelEngine::UI::Image;

// The equip screen between levels: two guns "equip/a" and "equip/b" with portraits, a pick button
// for each, a slot button for slot 1 with its preview "Ghost" and the picked gun's display "Shown".
class EquipScreenTest : public LevelFixture
{
protected:
    EquipScreenTest()
    {
        for (const char* name : {"a", "b"})
        {
            WritePrefab(std::string("equip/") + name, R"({"name": "Gun", "activeSelf": true,
                            "components": [{"name": "Transform"}, {"name": "BulletGun"}]})");
            sprites[name] = stde::shared_ptr<Sprite>(new Sprite(std::string("portraits/") + name));
            // The portrait goes onto the template of the loaded prefab. Scripts that later load
            // the same path have to get this same prefab, or they would see no portrait.
            OrvelEngine::Resources::Load<OrvelEngine::Prefab>(std::string("equip/") + name)
                ->GetTemplate()
                ->GetComponent<Weapon>()
                ->HUDPortrait = sprites[name];
        }
        sprites["ghost"] = stde::shared_ptr<Sprite>(new Sprite("portraits/ghost"));
        for (const char* name : {"a", "b"})
        {
            GameObject* pick = Root((std::string("Pick ") + name).c_str());
            pickButtons[name] = pick->AddComponent<OrvelEngine::UI::Button>();
            // The path is the gun's identity throughout: the same string ends up in the selection
            // and in the slot records.
            pick->AddComponent<WeaponSelector>()->prefabPath = std::string("equip/") + name;
        }
        ghost = Root("Ghost")->AddComponent<Image>();
        ghost->SetSprite(sprites["ghost"]);
        shown = Root("Shown")->AddComponent<Image>();
        GameObject* slot = Root("Slot1");
        slotButton = slot->AddComponent<OrvelEngine::UI::Button>();
        equipper = slot->AddComponent<WeaponEquipper>();
        equipper->slotId = 1;
        equipper->ghostDisplay = "Ghost";
        equipper->weaponDisplay = "Shown";
        // Half transparent, so the tests can tell a mere preview from an equipped gun by its
        // alpha.
        equipper->ghostColor = OrvelEngine::Color(1.0f, 1.0f, 1.0f, 0.5f);
        Load();
        Step();
        // Drops whatever building the screen logged, leaving a test only its own entries.
        TakeLog();
    }

    ~EquipScreenTest() override
    {
        WeaponSelector::selectedPrefabPath.clear();
        WeaponLoadout::instance = stde::observer_ptr<WeaponLoadout>();
    }

    // Does both halves of a pick: the click sets the selection, and the portrait is put on the
    // display by hand. The name has to be "a" or "b", as the map would hand out a null button for
    // another.
    void Pick(const char* name)
    {
        pickButtons[name]->onClick->Invoke();
        shown->SetSprite(sprites[name]);
    }

    // The fallback equals no prefab path, so an emptied slot can be compared like a filled one.
    static String Record(const char* key) { return GetRecordString(key, "<absent>"); }

    std::map<std::string, stde::shared_ptr<Sprite>> sprites;
    std::map<std::string, OrvelEngine::UI::Button*> pickButtons;
    OrvelEngine::UI::Button* slotButton = nullptr;
    Image* ghost = nullptr;
    Image* shown = nullptr;
    WeaponEquipper* equipper = nullptr;
    OrvelEngine::EventSystems::PointerEventData pointer;
};

TEST_F(EquipScreenTest, APickThenASlotClickEquipsIntoTheRecordsWhenNoLoadoutLives)
{
    // Nothing is picked yet, so the click must not create a record.
    slotButton->onClick->Invoke();
    EXPECT_EQ(Record("WeaponSlot1"), "<absent>");

    Records::SetString("WeaponSlot0", "equip/a");
    Pick("a");
    EXPECT_EQ(WeaponSelector::selectedPrefabPath, "equip/a");
    // The gun another slot holds moves: that slot is left empty.
    slotButton->onClick->Invoke();
    EXPECT_EQ(Record("WeaponSlot1"), "equip/a");
    EXPECT_EQ(Record("WeaponSlot0"), "<absent>");

    Pick("b");
    slotButton->onClick->Invoke();
    EXPECT_EQ(Record("WeaponSlot1"), "equip/b");
    // The slot number is read at the click, so the same button now fills slot 0. Gun a is in no
    // slot any more since b replaced it, and therefore slot 1 keeps b.
    equipper->slotId = 0;
    Pick("a");
    slotButton->onClick->Invoke();
    EXPECT_EQ(Record("WeaponSlot0"), "equip/a");
    EXPECT_EQ(Record("WeaponSlot1"), "equip/b");
}

TEST_F(EquipScreenTest, AClickEquipsIntoTheLiveLoadout)
{
    WeaponLoadout* loadout = Child(Root("Player"), "WeaponLoadout")->AddComponent<WeaponLoadout>();
    Records::SetString("WeaponSlot0", "equip/a");
    Load();
    Step();
    // Makes this loadout the live one, which sends the click through it instead of to the records
    // alone.
    WeaponLoadout::instance = loadout->observer_from_this<WeaponLoadout>();
    Pick("b");
    slotButton->onClick->Invoke();
    ASSERT_NE(loadout->WeaponSlot1, nullptr);
    // The gun just equipped becomes the active one even though slot 0 has a gun too, and the
    // record is written as well.
    EXPECT_EQ(loadout->ActiveWeapon, loadout->WeaponSlot1);
    EXPECT_EQ(Record("WeaponSlot1"), "equip/b");
}

// Entering shows the picked gun at alpha 0.5, leaving restores the former sprite at alpha 1. A
// click while hovering makes the preview permanent, so the next exit has nothing to undo.
TEST_F(EquipScreenTest, HoveringPreviewsThePickedGunOnlyWhenThereIsOne)
{
    equipper->OnPointerEnter(pointer);
    EXPECT_EQ(ghost->GetSprite(), sprites["ghost"]);

    Pick("a");
    equipper->OnPointerEnter(pointer);
    EXPECT_EQ(ghost->GetSprite(), sprites["a"]);
    EXPECT_FLOAT_EQ(ghost->GetColor().a, 0.5f);
    equipper->OnPointerExit(pointer);
    EXPECT_EQ(ghost->GetSprite(), sprites["ghost"]);
    EXPECT_FLOAT_EQ(ghost->GetColor().a, 1.0f);

    // After a drop the preview keeps the gun equipped.
    equipper->OnPointerEnter(pointer);
    slotButton->onClick->Invoke();
    EXPECT_FLOAT_EQ(ghost->GetColor().a, 1.0f);
    equipper->OnPointerExit(pointer);
    EXPECT_EQ(ghost->GetSprite(), sprites["a"]);
}

// The drawer watches its record: after each change one frame is enough, with no call to it.
TEST_F(EquipScreenTest, ASlotDisplayShowsTheRecordedGunOrTheEmptySprite)
{
    GameObject* display = Root("Drawer");
    Image* image = display->AddComponent<Image>();
    DrawerEquippedSlot* drawer = display->AddComponent<DrawerEquippedSlot>();
    drawer->recordsKey = "WeaponSlot2";
    drawer->emptySprite = stde::shared_ptr<Sprite>(new Sprite("portraits/empty"));
    Load();
    Step();
    EXPECT_EQ(image->GetSprite(), drawer->emptySprite);

    Records::SetString("WeaponSlot2", "equip/b");
    Step();
    EXPECT_EQ(image->GetSprite(), sprites["b"]);

    // The name is refused with a log entry, and the slot then looks empty instead of keeping the
    // portrait of b from the step before.
    Records::SetString("WeaponSlot2", "../equip/b");
    Step();
    EXPECT_EQ(image->GetSprite(), drawer->emptySprite);
    EXPECT_NE(std::string(TakeLog()).find("\"../equip/b\" is no usable prefab name"), std::string::npos);

    Records::SetString("WeaponSlot2", "");
    Step();
    EXPECT_EQ(image->GetSprite(), drawer->emptySprite);

    // The hover preview an equipper draws on an empty slot stays until it is taken away.
    image->SetSprite(sprites["a"]);
    // Two frames with an unchanged record: a drawer that set its sprite anew on each frame would
    // wipe the preview out.
    Step();
    Step();
    EXPECT_EQ(image->GetSprite(), sprites["a"]);
}
} // namespace GameScriptTests
