#pragma once
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "Tilemap Palette" window. Its contents are not built yet: it shows an empty panel while open.
class TilePalette : public Window
{
public:
    TilePalette(const String& title, const bool& open);
    ~TilePalette() override = default;

    void Draw() override;
};
} // namespace OrvelEditor::Windows
