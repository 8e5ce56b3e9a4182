#pragma once
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "Animator" window. Its contents are not built yet: it shows an empty panel while open.
class AnimatorEditor : public Window
{
public:
    AnimatorEditor(const String& title, const bool& open);
    ~AnimatorEditor() override = default;

    void Draw() override;
};
} // namespace OrvelEditor::Windows
