#pragma once
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "About OrvelEngine" window. Its contents are not built yet: it shows an empty panel while open.
class About : public Window
{
public:
    About(const String& title, const bool& open);
    ~About() override = default;

    void Draw() override;
};
} // namespace OrvelEditor::Windows
