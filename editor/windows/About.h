#pragma once
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "About OrvelEngine" window: the engine's name, its version and a line of credits.
class About : public Window
{
public:
    About(const String& title, const bool& open);
    ~About() override = default;

    void Draw() override;
};
} // namespace OrvelEditor::Windows
