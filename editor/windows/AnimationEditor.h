#pragma once
#include "core/SharedPtr.h"
#include "editor/core/Window.h"
#include "engine/animation/AnimationClip.h"
#include "engine/runtime/Texture2D.h"

namespace OrvelEditor::Windows
{
// The "Animation" window: one clip file loaded into a copy of its own (animators that play the clip
// keep the cached one), its bindings listed as rows of keyframe buttons, a keyframe's value edited
// in a popup. Nothing is written back to disk.
class AnimationEditor : public Window
{
public:
    AnimationEditor(const String& title, const bool& open);
    ~AnimationEditor() override = default;

    void Draw() override;
    // clip replaced by a fresh read of "assets/" + path + ".anim"; a file that is not JSON leaves
    // the window as it was.
    void Load();

    stde::shared_ptr<OrvelEngine::AnimationClip> clip;         // the loaded copy; this window owns it
    char path[512] = "animations/curveanim";                   // relative to "assets/", without extension
    stde::shared_ptr<OrvelEngine::Texture2D> keyframeIcon;     // drawn on every keyframe button; may be empty
    OrvelEngine::Animations::Keyframe* selectedKeyframe = nullptr; // the keyframe of the popup opened last

private:
    void DrawBindings();
    void DrawKeyframePopup();
};
} // namespace OrvelEditor::Windows
