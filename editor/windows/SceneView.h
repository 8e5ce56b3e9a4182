#pragma once
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "Scene" window. Its contents are not built yet: it shows an empty panel while open.
class SceneView : public Window
{
public:
    SceneView(const String& title, const bool& open);
    ~SceneView() override = default;

    void Draw() override;
};
} // namespace OrvelEditor::Windows
