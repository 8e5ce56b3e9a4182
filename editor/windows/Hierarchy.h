#pragma once
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "Hierarchy" window. Its contents are not built yet: it shows an empty panel while open.
class Hierarchy : public Window
{
public:
    Hierarchy(const String& title, const bool& open);
    ~Hierarchy() override = default;

    void Draw() override;
};
} // namespace OrvelEditor::Windows
