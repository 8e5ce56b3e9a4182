#pragma once
#include <rapidjson/document.h>

#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "Sprite Animation" window: a clip that steps an AnimatedImage's frame from a start frame to
// an end frame at a frame rate, saved as a ".anim" file, and previewed on the animated image of the
// hierarchy's selection.
class SpriteAnimationEditor : public Window
{
public:
    SpriteAnimationEditor(const String& title, const bool& open);
    ~SpriteAnimationEditor() override = default;

    void Draw() override;
    // The clip file: "loop", "duration" and one discrete "frame" binding of "AnimatedImage" with a
    // key per frame in playing order.
    rapidjson::Document ToJson() const;

    char path[512] = "assets/sandbox.anim"; // the file Save writes, relative to the working directory
    bool loop = false;                      // written as the clip's "loop"; lets the preview wrap
    int startFrame = 0;                     // first sprite-sheet frame
    int endFrame = 0;                       // last frame; below startFrame the clip runs backwards
    int fps = 30;                           // frames per second; kept at 1 or more
    float frameTime = 1.0f / 30.0f;         // seconds per frame: 1 / fps
    int currentFrame = 0;                   // preview: the frame last reached
    float elapsed = 0.0f;                   // preview: seconds since the last step
    bool playing = false;                   // preview running

private:
    void DrawPreview();
};
} // namespace OrvelEditor::Windows
