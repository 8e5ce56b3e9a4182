#pragma once
#include <rttr/type>

#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/animation/AnimationClip.h"

namespace OrvelEngine::Animations
{
// One layer of an animator controller: a clip under a name. Reflected as "AnimatorClipInfo" with
// "name" and "clip", which are also the keys of a layer in a ".controller" file. A value type with
// the reflection operations as its only virtual ones: held by value, never deleted through a base.
class AnimatorClipInfo
{
    RTTR_ENABLE()

public:
    stde::shared_ptr<AnimationClip> clip; // the layer's clip, shared with the cache; may be empty
    String name;                          // the layer's name; not unique, the first match wins
};
} // namespace OrvelEngine::Animations
