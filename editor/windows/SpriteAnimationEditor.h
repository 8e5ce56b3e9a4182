#pragma once
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "Sprite Animation" window. Its contents are not built yet: it shows an empty panel while open.
class SpriteAnimationEditor : public Window
{
public:
    SpriteAnimationEditor(const String& title, const bool& open);
    ~SpriteAnimationEditor() override = default;

    void Draw() override;
};
} // namespace OrvelEditor::Windows
