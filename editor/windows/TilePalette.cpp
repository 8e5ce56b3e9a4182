/*
 * Loads tile files into a palette of picture buttons and paints or erases the cells of a tilemap
 * with the mouse. Draw and PaintTiles do not call each other; they meet in a TilePainting state,
 * where the palette sets the brush and the erase flag and the painter reads them once per frame.
 * The two modes exclude each other: picking a tile ends erasing, and toggling erasing drops the
 * brush. Changes to cells go through Undo::Record as commands.
 */
#include "editor/windows/TilePalette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include <imgui.h>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "editor/core/Command_AddTileToTilemap.h"
#include "editor/core/Command_RemoveTileToTilemap.h"
#include "editor/core/Dock.h"
#include "editor/core/EditorSystem.h"
#include "editor/core/Undo.h"
#include "editor/windows/FilePathDrop.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace OrvelEditor::Windows
{
using OrvelEngine::Input;
using OrvelEngine::KeyCode;
using OrvelEngine::Tilemaps::Tile;

TilePalette::TilePalette(const String& title, const bool& open) : Window(title, open)
{
}

void TilePalette::LoadTiles()
{
    namespace fs = std::filesystem;
    // The error_code overloads keep a missing or unreadable folder from throwing: the iterator
    // then equals end, no file is collected and the palette stays as it was.
    std::error_code error;
    const fs::path folder = fs::current_path(error) / "assets/movra/Game/Environment/Tilemap/Tiles";
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension().string() == ".tile")
            files.push_back(it->path());
    // Directory iteration has no specified order, so sorting makes the load order the same on
    // every run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        String name(file.string());
        ToAssetRelative(name, "movra");
        // Resources::Load gets the name without its extension, while the dictionary key below
        // keeps it.
        name.erase(name.find(".tile"));
        tiles[String(file.filename().string())] = OrvelEngine::Resources::Load<Tile>(name);
    }
}

void TilePalette::Draw()
{
    if (BeginDock(title.c_str(), &open, ImGuiWindowFlags_MenuBar))
    {
        // Null without an editor system. The window still draws then, but clicks change no
        // painting state.
        TilePainting* state = EditorSystem::instance != nullptr ? &EditorSystem::instance->tilePainting : nullptr;
        if (ImGui::BeginMenuBar())
        {
            if (ImGui::BeginMenu("Options ##palette"))
            {
                if (ImGui::MenuItem("Load ##tilepalette"))
                    LoadTiles();
                if (ImGui::MenuItem("Erase Tile ##tilepalette", nullptr, state != nullptr && state->erase) &&
                    state != nullptr)
                {
                    state->erase = !state->erase;
                    // Dropping the brush matters to PaintTiles: erasing over an empty cell falls
                    // through to its brush branch, which must find no tile there.
                    state->brush.reset();
                }
                ImGui::EndMenu();
            }
            if (ImGui::MenuItem("Stop Edit ##tilepalette") && state != nullptr)
            {
                // Without a target PaintTiles returns at once. The brush is kept for the next
                // tilemap.
                state->target = stde::observer_ptr<OrvelEngine::Tilemaps::Tilemap>();
                state->erase = false;
            }
            ImGui::EndMenuBar();
        }

        ImGui::BeginChild("Palette window", ImVec2(0, 0), true, ImGuiWindowFlags_HorizontalScrollbar);
        const ImVec2 size(64, 64);
        float runningWidth = 0.0f;
        for (auto& [name, tile] : tiles)
        {
            // Tiles sharing one sprite file would share the button's ID without a scope of their own.
            ImGui::PushID(name.c_str());
            // A tile that is null or lacks a sprite or texture gets a blank button of the same
            // size, so the grid keeps its shape; clicking that button selects nothing.
            const bool textured = tile != nullptr && tile->sprite != nullptr && tile->sprite->texture != nullptr;
            if (textured)
            {
                // The texture handle is an integer, so it is widened to pointer size before it
                // becomes an ImTextureID.
                const ImTextureID texture = reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(tile->sprite->texture->texture));
                if (ImGui::ImageButton(texture, size, ImVec2(0, 0), ImVec2(1, 1), -1, ImVec4(0, 0, 0, 0), ImVec4(1, 1, 1, 1)))
                {
                    OrvelEngine::Debug::Log(name);
                    if (state != nullptr)
                    {
                        state->erase = false;
                        state->brush = tile;
                    }
                }
            }
            else
                ImGui::Button((String("##") + name).c_str(), size);
            ImGui::PopID();
            // Counts 85 pixels per tile to decide where a row ends. In a window 300 wide the sum
            // reaches 340 at the fourth tile, so the count restarts and the fifth tile opens a new
            // row.
            runningWidth += 85.0f;
            if (ImGui::GetWindowWidth() < runningWidth)
                runningWidth = 0.0f;
            else
                ImGui::SameLine();
        }
        ImGui::EndChild();
    }
    // Called whether or not BeginDock returned true, so it has to stay outside the if.
    EndDock();
}

void PaintTiles(TilePainting& state)
{
    if (state.target.expired())
        return;
    OrvelEngine::Tilemaps::Tilemap* tilemap = state.target.get();
    // Releasing the button ends the stroke, after which the same cells can be painted again.
    if (Input::GetKeyUp(KeyCode::MouseLeft))
        state.stroke.Clear();
    if (Input::GetKey(KeyCode::MouseLeft))
    {
        const OrvelEngine::Vector2 mouse = Input::GetMousePosition(true);
        OrvelEngine::Vector2 world = mouse;
        OrvelEngine::EditorCamera* sceneCamera = EditorSystem::GetSceneCamera();
        // The scene camera converts the mouse position while the editor is enabled and not
        // playing; otherwise the main camera does. With neither, the mouse position itself serves
        // as the world position.
        if (EditorSystem::instance != nullptr && EditorSystem::instance->enabled && !EditorSystem::instance->playing &&
            sceneCamera != nullptr)
            world = sceneCamera->TransformPoint(mouse);
        else if (OrvelEngine::Camera* main = OrvelEngine::Camera::GetMain())
            world = main->gameObject->transform()->TransformPoint(mouse);
        const OrvelEngine::Vector2 cellPoint = tilemap->WorldToCell(world);
        // Floor rather than a plain cast, which rounds towards zero: -0.5 belongs to cell -1, but
        // a cast would put it in cell 0 together with 0.5.
        const OrvelEngine::Vector2Int cell(static_cast<int>(std::floor(cellPoint.x)), static_cast<int>(std::floor(cellPoint.y)));
        if (std::find(state.stroke.begin(), state.stroke.end(), cell) != state.stroke.end())
            return;
        if (state.erase && tilemap->GetCells().ContainsKey(cell))
            Undo::Record(stde::shared_ptr<Command>(new Command_RemoveTileToTilemap(tilemap, cell)));
        else if (state.brush != nullptr)
            Undo::Record(stde::shared_ptr<Command>(new Command_AddTileToTilemap(tilemap, state.brush, cell)));
        // Remembered even when neither branch recorded a command, so holding the button still over
        // a cell does not handle it again each frame.
        state.stroke.Add(cell);
    }
    else if (Input::GetRawKeyDown(KeyCode::Escape) &&
             (EditorSystem::instance == nullptr || !EditorSystem::instance->escapeTaken))
    {
        // The target stays set, so a tile picked afterwards paints on the same tilemap.
        state.brush.reset();
        state.erase = false;
    }
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::TilePalette, 1);
