/*
 * Makes keyframes copyable, which a RapidJSON value is only with an explicit allocator.
 */
#include "engine/animation/Keyframe.h"

#include "core/Json.h"

namespace OrvelEngine::Animations
{
Keyframe::Keyframe() : time(0.0f), value(), curve(KeyCurve::Other)
{
}

Keyframe::Keyframe(const Keyframe& other)
    : time(other.time), value(other.value, JsonGlobalDocument.GetAllocator()), curve(other.curve)
{
}

Keyframe& Keyframe::operator=(const Keyframe& other)
{
    // CopyFrom must not be given its own value as source, so self-assignment is skipped.
    if (this != &other)
    {
        time = other.time;
        value.CopyFrom(other.value, JsonGlobalDocument.GetAllocator());
        curve = other.curve;
    }
    return *this;
}
} // namespace OrvelEngine::Animations
