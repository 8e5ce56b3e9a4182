#pragma once
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "History" window: the undo history's applied commands, oldest first, in green, then its undone
// ones, the most recently undone first, in red, each by its one-line description. It keeps no state
// of its own and reads the history every frame.
class History : public Window
{
public:
    History(const String& title, const bool& open);
    ~History() override = default;

    void Draw() override;
};
} // namespace OrvelEditor::Windows
