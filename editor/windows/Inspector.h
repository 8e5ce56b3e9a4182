#pragma once
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "Inspector" window. Its contents are not built yet: it shows an empty panel while open.
class Inspector : public Window
{
public:
    Inspector(const String& title, const bool& open);
    ~Inspector() override = default;

    void Draw() override;
};
} // namespace OrvelEditor::Windows
