/*
 * Gives a binding its defaults and maps a clip file's property type text to the runtime type by
 * which the animator chooses how to write a key.
 */
#include "engine/animation/AnimationCurveBinding.h"

#include "core/SharedPtr.h"
#include "engine/runtime/Sprite.h"

namespace OrvelEngine::Animations
{
AnimationCurveBinding::AnimationCurveBinding()
    : component(), field(), type(System::Reflection::TypeInfo::get<float>()), keyframes()
{
}

System::Reflection::TypeInfo AnimationCurveBinding::TypeOfPropertyType(const String& propertyType)
{
    using System::Reflection::TypeInfo;
    if (propertyType == "string")
        return TypeInfo::get<String>();
    if (propertyType == "SP<Sprite>")
        return TypeInfo::get<stde::shared_ptr<Sprite>>();
    if (propertyType == "bool")
        return TypeInfo::get<bool>();
    if (propertyType == "int")
        return TypeInfo::get<int>();
    // Unknown text, including the empty text of an absent member, ends up here, so a misspelt type
    // is treated as float without any report.
    return TypeInfo::get<float>();
}
} // namespace OrvelEngine::Animations
