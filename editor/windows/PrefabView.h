#pragma once
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "Prefab Editor" window. Its contents are not built yet: it shows an empty panel while open.
class PrefabView : public Window
{
public:
    PrefabView(const String& title, const bool& open);
    ~PrefabView() override = default;

    void Draw() override;

    // The panel had the keyboard focus during its last draw: the editor's camera controls then move
    // the prefab camera instead of the scene camera.
    static bool IsFocused();

    static inline bool focused = false; // set by every Draw
};
} // namespace OrvelEditor::Windows
