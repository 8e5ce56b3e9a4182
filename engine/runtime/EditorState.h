#pragma once
#include "core/Vector2.h"

namespace OrvelEngine
{
struct EditorCamera;

// What the runtime needs to know of the editor, filled by the editor system as its state changes.
// Everything is off, zero or null until the editor sets it, which is exactly the state of a run with
// editor mode off: every question below then answers "no editor".
class EditorState
{
public:
    // Editor mode is on (from the configuration).
    static bool enabled;
    // A play session is running, paused or not (the edited scene is kept aside). Editing is enabled
    // without playing: the scene view then looks through sceneCamera instead of the main camera.
    static bool playing;
    // The scene view's camera; null while there is no editor.
    static EditorCamera* sceneCamera;

    // Where the scene view window shows the game, published by that window each time it is drawn
    // (client pixels): the content origin of the image area, the size of that area, and the size of
    // the image centred in it. The image size is 0 by 0 until the window has been drawn once.
    static Vector2 imageAreaOrigin;
    static int imageAreaWidth;
    static int imageAreaHeight;
    static int imageWidth;
    static int imageHeight;

    // enabled and not playing.
    static bool IsEditing();
    // Back to "no editor" (tests, and the editor's shut-down).
    static void Reset();
};
} // namespace OrvelEngine
