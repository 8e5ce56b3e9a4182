#pragma once
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "Project" window. Its contents are not built yet: it shows an empty panel while open.
class ProjectView : public Window
{
public:
    ProjectView(const String& title, const bool& open);
    ~ProjectView() override = default;

    void Draw() override;
};
} // namespace OrvelEditor::Windows
