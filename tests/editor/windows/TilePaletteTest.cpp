#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

#include "editor/core/Undo.h"
#include "editor/windows/TilePalette.h"
#include "engine/physics/Tilemap.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "platform/Gl.h"
#include "tests/editor/windows/HierarchyFixture.h"

namespace EditorTests
{
using OrvelEditor::Windows::TilePalette;
using OrvelEngine::Tilemaps::Tilemap;

// The editor run from its asset folder's parent, with two tiles in the game's tile folder and a
// tilemap being painted.
class TilePaletteTest : public HierarchyFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        const std::string tiles = std::string(folder) + "/assets/movra/Game/Environment/Tilemap/Tiles/";
        File::WriteAllText(String(tiles + "grass.tile"), "{\"collidable\": true}");
        File::WriteAllText(String(tiles + "stone.tile"), "{\"collidable\": false}");
        File::WriteAllText(String(tiles + "notes.txt"), "");
        HierarchyFixture::SetUp();
        ASSERT_EQ(chdir(folder.c_str()), 0);
        // As the game runs: resources named below a relative asset folder, which scene files store.
        OrvelEngine::Resources::SetResourcesFolder("assets");
        map = Root("Floor")->AddComponent<Tilemap>();
        editor().tilePainting.target = stde::observer_ptr<Tilemap>(
            stde::dynamic_pointer_cast<Tilemap>(map->observer_from_this().lock()));
    }
    void TearDown() override { ASSERT_EQ(chdir(previous), 0); }

    static TilePalette& palette() { return *editor().windows.tilePalette; }
    static OrvelEditor::TilePainting& state() { return editor().tilePainting; }
    static uint64_t Steps() { return Undo::instance->undoList.Count(); }

    // Holds the left button over the game view at x pixels right of its centre.
    static void HoldAt(float x)
    {
        Input::SetMousePosition(Vector2(x, 0.0f));
        Input::SetKeyState(KeyCode::MouseLeft, true);
        Frame();
    }
    static void Release()
    {
        Input::SetKeyState(KeyCode::MouseLeft, false);
        Frame();
    }
    // Moves right with the button held until count more steps are recorded; the last x held.
    static float StrokeUntil(float x, uint64_t count)
    {
        const uint64_t goal = Steps() + count;
        HoldAt(x);
        for (int i = 0; i < 4000 && Steps() < goal; ++i)
            HoldAt(x += 2.0f);
        return x;
    }

    char previous[4096];
    Tilemap* map = nullptr;
};

TEST_F(TilePaletteTest, LoadingListsEachTileOnceUnderItsFileName)
{
    palette().LoadTiles();
    palette().LoadTiles();
    ASSERT_EQ(palette().tiles.Count(), 2u);
    ASSERT_NE(palette().tiles.At("grass.tile"), nullptr);
    EXPECT_TRUE(palette().tiles.At("grass.tile")->collidable);
    EXPECT_EQ(palette().tiles.At("grass.tile"), OrvelEngine::Resources::Load<OrvelEngine::Tilemaps::Tile>("movra/Game/Environment/Tilemap/Tiles/grass"));
}

TEST_F(TilePaletteTest, AStrokePaintsEachCellOnceAsItsOwnStepAndErasesOnlyFilledCells)
{
    palette().LoadTiles();
    state().brush = palette().tiles.At("grass.tile");
    const float start = 0.0f;
    const float end = StrokeUntil(start, 5);
    ASSERT_EQ(Steps(), 5u);
    std::vector<std::string> names;
    for (const auto& command : Undo::instance->undoList)
        names.push_back(command->ToString());
    // Crossed left to right: one row, consecutive columns.
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_NE(names[i], names[i - 1]);
    EXPECT_EQ(map->GetCells().Count(), 5u);

    // Back over the stroke's own cells: nothing new; a new press there replaces the tile once.
    for (float x = end; x > start; x -= 2.0f)
        HoldAt(x);
    EXPECT_EQ(Steps(), 5u);
    Release();
    HoldAt(start);
    Release();
    EXPECT_EQ(Steps(), 6u);
    EXPECT_EQ(map->GetCells().Count(), 5u);

    // Undo walks back cell by cell; redo brings them back.
    for (int i = 0; i < 6; ++i)
        Undo::UndoLast();
    EXPECT_EQ(map->GetCells().Count(), 0u);
    for (int i = 0; i < 6; ++i)
        Undo::RedoNext();
    EXPECT_EQ(map->GetCells().Count(), 5u);

    // Erasing from one cell left of the painted run over three cells removes only the two filled.
    state().erase = true;
    state().brush.reset();
    const uint64_t before = Steps();
    map->GetCells().Remove(map->GetCells().begin()->first);
    const uint64_t filled = map->GetCells().Count();
    for (float x = start; x <= end; x += 2.0f)
        HoldAt(x);
    Release();
    EXPECT_EQ(Steps() - before, filled);
    EXPECT_EQ(map->GetCells().Count(), 0u);
}

TEST_F(TilePaletteTest, EscapeDropsTheBrushOnlyWithTheButtonUpAndPaintedCellsAreSavedWithTheScene)
{
    palette().LoadTiles();
    state().brush = palette().tiles.At("stone.tile");
    StrokeUntil(0.0f, 3);
    Chord({KeyCode::Escape});
    EXPECT_NE(state().brush, nullptr);
    Release();
    Chord({KeyCode::Escape});
    Frame();
    EXPECT_EQ(state().brush, nullptr);

    OrvelEngine::SaveActiveScene("scenes/painted");
    const stde::shared_ptr<OrvelEngine::SceneManagement::Scene> reloaded = SceneManager::LoadSceneFile("scenes/painted");
    ASSERT_NE(reloaded, nullptr);
    Tilemap* copy = nullptr;
    for (const auto& root : reloaded->GetRootGameObjects())
        if (root->name() == "Floor")
            copy = root->GetComponent<Tilemap>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetCells().Count(), 3u);
    for (const auto& [cell, tile] : map->GetCells())
    {
        stde::shared_ptr<OrvelEngine::Tilemaps::Tile> read;
        ASSERT_TRUE(copy->GetCells().TryGetValue(cell, read));
        EXPECT_EQ(read, tile);
    }
}
} // namespace EditorTests

namespace EditorTests
{
// The palette run over the project's own tile set, from the source folder as the game runs.
class ShippedTilesTest : public TilePaletteTest
{
protected:
    void SetUp() override
    {
        TilePaletteTest::SetUp();
        ASSERT_EQ(chdir(KM_SOURCE_DIR), 0);
        palette().open = true;
        Frame();
        Show("Tilemap Palette");
    }
    // The panel itself, not its child region of buttons.
    static ImGuiWindow* View()
    {
        ImGuiWindow* window = PanelOf("Tilemap Palette");
        while (window != nullptr && std::strstr(window->Name, "Palette window") != nullptr)
            window = window->ParentWindow;
        return window;
    }
    // Opens the palette's Options menu and clicks its item.
    static bool Choose(const char* item)
    {
        ImGuiWindow* view = View();
        if (view == nullptr || !ClickWidget(Id(Id(view->ID, "##menubar"), "Options ##palette"), view))
        {
            ADD_FAILURE() << "no Options menu " << (view != nullptr ? view->Name : "no view");
            return false;
        }
        ImGuiWindow* menu = TopPopup();
        if (menu == nullptr)
            ADD_FAILURE() << "no popup";
        return menu != nullptr && ClickWidget(Id(menu->ID, item), menu);
    }
};

TEST_F(ShippedTilesTest, TheMenuLoadsTheTileSetWithSpritesAndTogglesErasing)
{
    ASSERT_TRUE(Choose("Load ##tilepalette"));
    ASSERT_GE(palette().tiles.Count(), 5u);
    for (const auto& [name, tile] : palette().tiles)
    {
        ASSERT_NE(tile, nullptr) << name;
        EXPECT_NE(tile->sprite, nullptr) << name;
    }
    state().brush = palette().tiles.At("grass.tile");
    ASSERT_TRUE(Choose("Erase Tile ##tilepalette"));
    EXPECT_TRUE(state().erase);
    EXPECT_EQ(state().brush, nullptr);
    ASSERT_TRUE(Choose("Erase Tile ##tilepalette"));
    EXPECT_FALSE(state().erase);
    EXPECT_EQ(state().brush, nullptr);

    ASSERT_TRUE(ClickWidget(Id(Id(View()->ID, "##menubar"), "Stop Edit ##tilepalette"), View()));
    EXPECT_TRUE(state().target.expired());
}
} // namespace EditorTests

namespace EditorTests
{
// The palette in a real window with OpenGL, so that the tiles' sprites are textures.
class PalettePictureTest : public ShippedTilesTest
{
protected:
    void SetUp() override
    {
        if (!UseRealWindow())
            GTEST_SKIP() << "no display";
        char here[sizeof previous];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        // The shaders are found from the source folder, as the game finds them from its own.
        ASSERT_EQ(chdir(KM_SOURCE_DIR), 0);
        ShippedTilesTest::SetUp();
        std::memcpy(previous, here, sizeof previous);
    }
};

TEST_F(PalettePictureTest, TheTileButtonsShowTheirSprites)
{
    ASSERT_TRUE(Platform::GlContext::Exists());
    palette().LoadTiles();
    ASSERT_NE(palette().tiles.At("grass.tile")->sprite->texture, nullptr);
    Frame();
    Frame();
    ImGuiWindow* buttons = PanelOf("Tilemap Palette");
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(std::strstr(buttons->Name, "Palette window"), nullptr);

    // The frame's draw lists drawn again over a black back buffer and read back.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    OrvelEditor::EditorSystem::RenderDrawLists(ImGui::GetDrawData());
    glFinish();
    const int x = static_cast<int>(buttons->Pos.x);
    const int width = static_cast<int>(buttons->Size.x);
    const int height = static_cast<int>(std::min(buttons->Size.y, 90.0f));
    const int y = static_cast<int>(display.y - buttons->Pos.y) - height;
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 3));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // The tiles in file order: brick (amber checks) first, then grass (moss green).
    size_t amber = 0;
    size_t green = 0;
    for (size_t i = 0; i < pixels.size(); i += 3)
    {
        const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        amber += r > 180 && g > 90 && g < 150 && b < 80 ? 1 : 0;
        green += g > r + 20 && g > b + 40 ? 1 : 0;
    }
    EXPECT_GT(amber, 200u) << "no brick tile shown";
    EXPECT_GT(green, 200u) << "no grass tile shown";
}
} // namespace EditorTests
