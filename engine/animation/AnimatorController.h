#pragma once
#include "core/List.h"
#include "core/String.h"
#include "engine/animation/AnimatorClipInfo.h"
#include "engine/runtime/IResource.h"
#include "engine/runtime/Resources.h"

namespace OrvelEngine::Animations
{
// The layers an animator switches between, read from a ".controller" file: an ordered list of named
// clips, with no transitions, parameters or blending. The file is one JSON object:
//     {"animatorClipInfos": [{"name": "Play", "clip": "ui/pulse"}, {"name": "Idle", "clip": null}]}
// Each layer object is read by its registered fields, so "clip" is a clip's resource name loaded
// through the cache; a missing or unloadable clip leaves the layer without one. Other keys, and
// layer lists or layers of another JSON kind, read as nothing.
//
// Not reflected; fields of type stde::shared_ptr<AnimatorController> keep it by name.
class AnimatorController : public IResource
{
public:
    // Reads the file at path. A file that cannot be read fails a non-fatal assertion and one that is
    // not JSON is reported as a failed load; either leaves the controller without layers.
    explicit AnimatorController(const String& path);
    ~AnimatorController() override = default;
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    // The kept path without its last extension: what scene files store for an animator's controller.
    String GetName() const override;

    // The index of the first layer named exactly name; -1 when there is none.
    int IndexOf(const String& name) const;

    System::Collections::Generic::List<AnimatorClipInfo> animatorClipInfos; // the layers; index = position
    String path; // the path read, less a leading "assets/"
};
} // namespace OrvelEngine::Animations

namespace OrvelEngine
{
template <>
struct ResourceTraits<Animations::AnimatorController> : PlainResourceTraits<Animations::AnimatorController>
{
    static constexpr const char* tag = "co";
    static constexpr const char* extension = "controller";
    static constexpr const char* word = "AnimatorController";
};
} // namespace OrvelEngine
