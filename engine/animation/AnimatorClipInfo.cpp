/*
 * Makes a clip layer's two fields reachable by name through RTTR, for reading layers from JSON.
 */
#include "engine/animation/AnimatorClipInfo.h"

#include <rttr/registration>

RTTR_REGISTRATION
{
    using OrvelEngine::Animations::AnimatorClipInfo;
    rttr::registration::class_<AnimatorClipInfo>("AnimatorClipInfo")
        .property("name", &AnimatorClipInfo::name)
        .property("clip", &AnimatorClipInfo::clip);
}
