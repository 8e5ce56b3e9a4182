#pragma once
#include <rttr/type>

#include "core/List.h"
#include "core/String.h"
#include "engine/animation/AnimationCurveBinding.h"
#include "engine/runtime/IResource.h"
#include "engine/runtime/Resources.h"

namespace OrvelEngine
{
// A stretch of animation read from a ".anim" file: for each bound field of a game object's
// components, the keys it runs through. A clip never changes after it is read and is shared by every
// animator that plays it; each animator keeps its own cursor into every binding.
//
// The file is one JSON object:
//     {
//       "duration": 1.5, "loop": true,
//       "bindings": [
//         {"component": "AnimatedImage", "field": "color.a", "propertyType": "float",
//          "keyframes": [{"time": 0, "value": 0, "curve": "linear"}, {"time": 1.5, "value": 1}]}
//       ]
//     }
// "duration" and "loop" are the clip's reflected fields; "propertyType" selects the field type
// (AnimationCurveBinding::TypeOfPropertyType); "curve" is "linear", "discrete" or anything else
// (which holds like "discrete"). Members that are absent or of another JSON kind read as empty text,
// an empty array, time 0 and a null value. Nothing is checked against the registered classes.
//
// Reflected as "AnimationClip" with "duration" and "loop"; not a System::Object, so its reflection
// operations follow the resource slots.
class AnimationClip : public IResource
{
public:
    // Reads the file at path. A file that cannot be read, or that is not JSON, is reported and
    // leaves the clip empty: no bindings, duration 0, not looping, a clip that does nothing.
    explicit AnimationClip(const String& path);
    ~AnimationClip() override = default;
    AnimationClip(const AnimationClip&) = delete;
    AnimationClip& operator=(const AnimationClip&) = delete;

    // The kept path without its last extension: what controller and scene files store for a clip.
    String GetName() const override;

    RTTR_ENABLE()

public:
    bool loop;      // at the end, play again from the other end; false by default
    System::Collections::Generic::List<Animations::AnimationCurveBinding> bindings; // in file order
    float duration; // length in seconds; 0 by default
    String path;    // the path read, less a leading "assets/"

private:
    void ReadBindings(const rapidjson::Value& document);
};

template <>
struct ResourceTraits<AnimationClip> : PlainResourceTraits<AnimationClip>
{
    static constexpr const char* tag = "an";
    static constexpr const char* extension = "anim";
    static constexpr const char* word = "AnimationClip";
};
} // namespace OrvelEngine
