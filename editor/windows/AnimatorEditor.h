#pragma once
#include <rapidjson/document.h>

#include "core/List.h"
#include "core/String.h"
#include "editor/core/Window.h"

namespace OrvelEditor::Windows
{
// The "Animator" window: the layer table of an animator controller, each layer a name and the
// resource name of the clip it plays. Load fills it from a controller through the resources cache;
// its rows are renamed, swapped by dragging, added and deleted; Save writes it as a ".controller".
class AnimatorEditor : public Window
{
public:
    struct AnimatorLayer
    {
        char name[512] = {};     // the name the animator selects the layer by
        char clipPath[512] = {}; // the clip's resource name, or "null" without a clip
        // The same name and the same clip.
        bool operator==(const AnimatorLayer& other) const;
    };

    AnimatorEditor(const String& title, const bool& open);
    ~AnimatorEditor() override = default;

    void Draw() override;
    // requested itself when no layer but renamed bears it; otherwise requested, a blank and the
    // smallest integer from 0 that no layer's name carries after "requested ". A layer being renamed
    // already holds the new text, so it takes no part: typing into a name is not renumbered.
    String MakeUniqueLayerName(const String& requested, const AnimatorLayer* renamed = nullptr) const;
    // {"animatorClipInfos": [{"name": ..., "clip": ...}, ...]} in table order.
    rapidjson::Document ToJson() const;
    // The table replaced by the layers of the controller named loadPath; a file that is not JSON
    // leaves it as it was.
    void Load();
    // The table written to savePath, with the folders on the way made.
    void Save() const;

    System::Collections::Generic::List<AnimatorLayer> layers; // the edited table, in order
    char loadPath[512] = {}; // the controller to load: its resource name
    char savePath[512] = {}; // the file Save writes, relative to the working directory

private:
    void DrawLayer(uint64_t index, int& pressedDelete);
};
} // namespace OrvelEditor::Windows
