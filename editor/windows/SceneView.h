#pragma once
#include "core/Vector2.h"
#include "editor/core/Window.h"

struct ImGuiWindow;

namespace OrvelEditor::Windows
{
// The "Scene" window: the picture of the off-screen scene target, fitted to the window with the
// screen's aspect ratio and centred. Every frame it is drawn it publishes the window's rectangle and
// the picture's size, from which the engine sizes the next target and maps the mouse into the game.
class SceneView : public Window
{
public:
    SceneView(const String& title, const bool& open);
    ~SceneView() override = default;

    void Draw() override;

    // The picture's size for a view of viewWidth by viewHeight on a screen of screenWidth by
    // screenHeight: the screen's aspect ratio kept, never wider than the view. Without a screen size
    // there is no ratio to keep, and the picture fills the view.
    struct ImageSize
    {
        int width;
        int height;
    };
    static ImageSize FitImage(int screenWidth, int screenHeight, int viewWidth, int viewHeight);

    // Whether the cursor at a client point is over this view's picture with nothing above it: the
    // view was drawn in the last frame (it is not a hidden tab) and it is the topmost window there,
    // with no menu, popup or question open. The engine asks before it gives the game the mouse.
    static bool ShowsGameViewAt(const OrvelEngine::Vector2& clientPoint);

    unsigned int sceneTexture = 0; // GL name of the scene target's colour texture, copied each draw
    static inline ::ImGuiWindow* shownWindow = nullptr;    // the panel's window in the frame it was last drawn
    static inline int shownFrame = -1;                       // ImGui's count of that frame
};
} // namespace OrvelEditor::Windows
