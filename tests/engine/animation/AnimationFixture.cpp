#include "tests/engine/animation/AnimationFixture.h"

#include <rttr/registration>

OBJECT_POOL(AnimationTests::AnimatedProbe, 64);
OBJECT_POOL(AnimationTests::OtherProbe, 64);

RTTR_REGISTRATION
{
    using AnimationTests::AnimatedProbe;
    using AnimationTests::OtherProbe;
    rttr::registration::class_<AnimatedProbe>("AnimatedProbe")
        .property("value", &AnimatedProbe::value)
        .property("count", &AnimatedProbe::count)
        .property("flag", &AnimatedProbe::flag)
        .property("text", &AnimatedProbe::text)
        .property("tint", &AnimatedProbe::tint)
        .property("sprite", &AnimatedProbe::sprite);
    rttr::registration::class_<OtherProbe>("OtherProbe").property("value", &OtherProbe::value);
}
