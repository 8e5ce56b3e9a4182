#pragma once
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "History" window. Its contents are not built yet: it shows an empty panel while open.
class History : public Window
{
public:
    History(const String& title, const bool& open);
    ~History() override = default;

    void Draw() override;
};
} // namespace OrvelEditor::Windows
