#pragma once
#include "core/List.h"
#include "core/Object.h"
#include "core/String.h"
#include "engine/animation/Keyframe.h"

namespace OrvelEngine::Animations
{
// One animated field of a clip: which component class, which field of it, the field's value type
// and the keys that drive it.
struct AnimationCurveBinding
{
    AnimationCurveBinding();

    // The field type a clip file's "propertyType" text selects, compared exactly: "string" is
    // String, "SP<Sprite>" stde::shared_ptr<Sprite>, "bool" bool, "int" int; any other text float.
    static System::Reflection::TypeInfo TypeOfPropertyType(const String& propertyType);

    String component; // registered class name of the target components, compared byte for byte
    String field;     // reflected field of that class; a "."-joined path into nested reflected values
    System::Reflection::TypeInfo type; // the field's value type (see TypeOfPropertyType); float by default
    System::Collections::Generic::List<Keyframe> keyframes; // in file order; may be empty
};
} // namespace OrvelEngine::Animations
