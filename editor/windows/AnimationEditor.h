#pragma once
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "Animation" window. Its contents are not built yet: it shows an empty panel while open.
class AnimationEditor : public Window
{
public:
    AnimationEditor(const String& title, const bool& open);
    ~AnimationEditor() override = default;

    void Draw() override;
};
} // namespace OrvelEditor::Windows
