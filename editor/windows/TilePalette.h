#pragma once
#include "core/Dictionary.h"
#include "core/SharedPtr.h"
#include "editor/core/TilePainting.h"
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "Tilemap Palette" window: the tiles of the game's tile folder as buttons, one of which is the
// brush of tile painting; its menu loads the tiles, switches to erasing and stops the editing.
class TilePalette : public Window
{
public:
    TilePalette(const String& title, const bool& open);
    ~TilePalette() override = default;

    void Draw() override;
    // Adds or replaces the tiles of the ".tile" files directly in the tile folder; nothing is removed.
    void LoadTiles();

    // The tiles, keyed by their file name with its extension (grass.tile).
    System::Collections::Generic::Dictionary<String, stde::shared_ptr<OrvelEngine::Tilemaps::Tile>> tiles;
};

// Tile painting with the left mouse button over the game view, once a frame whether the palette is
// open or not: each cell of a stroke is handled once, and each placed or removed tile is its own
// undoable command. Escape with the button up drops the brush and leaves erase mode.
void PaintTiles(TilePainting& state);
} // namespace OrvelEditor::Windows
