#pragma once
#include <rapidjson/document.h>

namespace OrvelEngine::Animations
{
// How a key's value runs on to the next key. Only Linear interpolates; Discrete and Other both hold
// the key's value until the next key becomes current.
enum class KeyCurve : int
{
    Linear = 0,
    Discrete = 1,
    Other = 2,
};

// One key of an animated field. The value stays the JSON value the clip file gave, and is converted
// to the field's type only when the key is applied, so one key list serves every property type.
struct Keyframe
{
    Keyframe();
    // Copies are deep: the copy's value lives in JsonGlobalDocument's allocator, like every value
    // the engine builds, so it outlives the document it was read from.
    Keyframe(const Keyframe& other);
    Keyframe& operator=(const Keyframe& other);
    // Moves hand the value over without copying it again.
    Keyframe(Keyframe&& other) noexcept = default;
    Keyframe& operator=(Keyframe&& other) noexcept = default;

    float time;             // seconds from the clip start; keys are used in file order, not sorted
    rapidjson::Value value; // the key's value as the file gives it; null when the file gave none
    KeyCurve curve;         // how the value runs from this key to the next; Other when unnamed
};
} // namespace OrvelEngine::Animations
