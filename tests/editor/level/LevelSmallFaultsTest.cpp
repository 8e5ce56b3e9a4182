// The smaller things a user meets editing the first level: the Inspector's rows, the history of
// component removals, the Hierarchy's place, the time scale after a play, tile painting's Escape,
// the palette's tiles and the editor's pictures.
#include <gtest/gtest.h>

#include <set>

#include "editor/core/Command_RemoveComponent.h"
#include "editor/windows/PrefabView.h"
#include "editor/windows/TilePalette.h"
#include "engine/physics/Tilemap.h"
#include "engine/runtime/Time.h"
#include "platform/DdsTexture.h"
#include "tests/editor/level/LevelEditorFixture.h"

namespace EditorTests
{
using OrvelEngine::Tilemaps::Tilemap;

class LevelSmallFaultsTest : public LevelEditorFixture
{
protected:
    // Tall, so the Inspector shows a script's fields below its other components.
    std::map<std::string, std::string> Settings() override
    {
        std::map<std::string, std::string> settings = LevelEditorFixture::Settings();
        settings["windowHeight"] = "1300";
        return settings;
    }

    static std::vector<std::string> ComponentNames(GameObject* entity)
    {
        std::vector<std::string> names;
        for (const stde::shared_ptr<OrvelEngine::Component>& c : entity->components)
            names.push_back(System::Reflection::GetTypeName(c->get_type()));
        return names;
    }
};

TEST_F(LevelSmallFaultsTest, APrefabPickerShowsItsPropertyAndWhatItHolds)
{
    GameObject* enemy = Find("World/Enemies/DumDum1");
    ASSERT_NE(enemy, nullptr);
    hierarchy().Select(enemy);
    Frame();
    OrvelEngine::Component* script = nullptr;
    for (OrvelEngine::Component* c : enemy->GetComponents())
        if (System::Reflection::GetTypeName(c->get_type()) == "DumDum")
            script = c;
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(Open(script));
    const std::string shown = TextIn(*Panel()->DrawList);
    // Two pickers of one kind, told apart by their properties and values.
    for (const char* text : {"CoinPrefab", "prefabs/Coin", "PoofPrefab", "prefabs/Poof"})
        EXPECT_NE(shown.find(text), std::string::npos) << text << " is not shown in:\n" << shown;
}

TEST_F(LevelSmallFaultsTest, AnUndoneRemovalPutsTheComponentBackInItsPlace)
{
    GameObject* enemy = Find("World/Enemies/DumDum1");
    const std::vector<std::string> before = ComponentNames(enemy);
    OrvelEngine::Component* health = nullptr;
    for (OrvelEngine::Component* c : enemy->GetComponents())
        if (System::Reflection::GetTypeName(c->get_type()) == "Health")
            health = c;
    ASSERT_NE(health, nullptr);
    ASSERT_NE(before.back(), "Health");
    Undo::Record(stde::shared_ptr<OrvelEditor::Command>(new OrvelEditor::Command_RemoveComponent(enemy, health)));
    Frame();
    Chord({KeyCode::LeftControl, KeyCode::Z});
    EXPECT_EQ(ComponentNames(enemy), before);
}

TEST_F(LevelSmallFaultsTest, TheInspectorLetsGoOfADeletedEntity)
{
    GameObject* enemy = Find("World/Enemies/DumDum2");
    Click(ImVec2(Tree()->Pos.x + 4.0f, Tree()->Pos.y + Tree()->Size.y - 4.0f)); // the keys go to the Hierarchy
    hierarchy().Select(enemy);
    Frame();
    ASSERT_EQ(inspector().inspected.get(), enemy);
    Chord({KeyCode::Delete});
    Frame();
    EXPECT_EQ(Find("World/Enemies/DumDum2"), nullptr);
    EXPECT_TRUE(inspector().inspected.expired());
    // Nothing is selected any more: a second Delete records nothing.
    Chord({KeyCode::Delete});
    EXPECT_EQ(Undo::instance->undoList.Count(), 1u);
}

TEST_F(LevelSmallFaultsTest, TheSceneTabBringsTheHierarchyBackFromAPrefab)
{
    ASSERT_TRUE(OrvelEditor::Windows::PrefabView::Open("assets/prefabs/Barrel.prefab"));
    editor().windows.prefabView->open = true;
    Show("Prefab Editor");
    hierarchy().SetRoot(stde::observer_ptr<GameObject>(OrvelEditor::Windows::PrefabView::prefab));
    Frame();
    ASSERT_FALSE(hierarchy().root.expired());
    Show("Scene");
    EXPECT_TRUE(hierarchy().root.expired());
}

TEST_F(LevelSmallFaultsTest, StopGivesBackTheTimeScaleOfEditing)
{
    Chord({KeyCode::LeftControl, KeyCode::P});
    ASSERT_NE(editor().keptScene, nullptr);
    OrvelEngine::Time::SetTimeScale(0.0f); // as the game's pause screen leaves it
    Chord({KeyCode::LeftControl, KeyCode::P});
    ASSERT_EQ(editor().keptScene, nullptr);
    EXPECT_EQ(OrvelEngine::Time::instance->timeScale, 1.0f);
}

TEST_F(LevelSmallFaultsTest, EscapeThatClosesAMenuLeavesErasingOn)
{
    Tilemap* map = Find("Pathfinding")->GetComponent<Tilemap>();
    editor().tilePainting.target = stde::observer_ptr<Tilemap>(stde::dynamic_pointer_cast<Tilemap>(map->SharedFromThis()));
    editor().tilePainting.erase = true;
    // Any popup of the editor's: here the question before a new scene.
    editor().promptWanted = true;
    editor().pendingLeave = OrvelEditor::EditorSystem::Leave::New;
    Frame();
    ASSERT_NE(TopPopup(), nullptr);
    Chord({KeyCode::Escape});
    Frame();
    EXPECT_EQ(TopPopup(), nullptr);
    EXPECT_TRUE(editor().tilePainting.erase);
    // With nothing open, Escape puts the brush and erasing away.
    Chord({KeyCode::Escape});
    EXPECT_FALSE(editor().tilePainting.erase);
}

TEST_F(LevelSmallFaultsTest, ThePaletteLoadsTheTilesTheLevelIsPaintedWith)
{
    OrvelEditor::Windows::TilePalette& palette = *editor().windows.tilePalette;
    palette.LoadTiles();
    std::set<const OrvelEngine::Tilemaps::Tile*> offered;
    for (auto& [name, tile] : palette.tiles)
        offered.insert(tile.get());
    Tilemap* map = Find("Pathfinding")->GetComponent<Tilemap>();
    ASSERT_GT(map->GetCells().Count(), 0u);
    std::set<const OrvelEngine::Tilemaps::Tile*> used;
    for (const auto& [cell, tile] : map->GetCells())
        used.insert(tile.get());
    for (const OrvelEngine::Tilemaps::Tile* tile : used)
        EXPECT_TRUE(offered.count(tile) == 1) << "a tile of the level is not in the palette";
}

TEST_F(LevelSmallFaultsTest, TheScenePictureWaitsForATargetAndTheIconsAreDrawnShapes)
{
    // Without a scene target there is no picture to show (texture 0 would be a white sheet).
    Frame();
    const ImDrawList& list = *PanelOf("Scene")->DrawList;
    for (int i = 0; i + 2 < list.VtxBuffer.Size; ++i)
        EXPECT_FALSE(list.VtxBuffer[i].uv.x == 0.0f && list.VtxBuffer[i].uv.y == 1.0f &&
                     list.VtxBuffer[i + 2].uv.x == 1.0f && list.VtxBuffer[i + 2].uv.y == 0.0f)
            << "the scene picture is drawn without a target";

    // The transform tool lies over the object it moves: open inside. The project view's icons are
    // shapes, not flat squares.
    struct Case
    {
        const char* file;
        bool openInside;
    };
    for (const Case& icon : {Case{"translategizmo", true}, Case{"rotategizmo", true}, Case{"scalegizmo", true},
                             Case{"folder_icon", false}, Case{"file_icon", false}})
    {
        SCOPED_TRACE(icon.file);
        const Platform::DdsTexture texture = Platform::DdsTexture::Load(std::string(KM_SOURCE_DIR "/editor/textures/") + icon.file + ".dds");
        ASSERT_FALSE(texture.Empty());
        ASSERT_FALSE(texture.IsCompressed());
        const Platform::DdsExtent size = texture.Extent(0);
        const uint8_t* pixels = texture.Data(0, 0, 0);
        const auto alpha = [&](uint32_t x, uint32_t y) { return pixels[(size_t(y) * size.width + x) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0) << "the corner is painted";
        if (icon.openInside)
        {
            EXPECT_EQ(alpha(size.width / 2 + size.width / 8, size.height / 2), 0) << "the middle is covered";
        }
        std::set<uint32_t> colours;
        for (size_t i = 0; i < size_t(size.width) * size.height; ++i)
            colours.insert(pixels[i * 4] | pixels[i * 4 + 1] << 8 | pixels[i * 4 + 2] << 16 | uint32_t(pixels[i * 4 + 3]) << 24);
        EXPECT_GT(colours.size(), 4u);
    }
}
} // namespace EditorTests
