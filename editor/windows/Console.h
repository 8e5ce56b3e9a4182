#pragma once
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "Console" window. Its contents are not built yet: it shows an empty panel while open.
class Console : public Window
{
public:
    Console(const String& title, const bool& open);
    ~Console() override = default;

    void Draw() override;
};
} // namespace OrvelEditor::Windows
