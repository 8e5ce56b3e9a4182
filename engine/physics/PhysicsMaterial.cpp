/*
 * Loads surface materials from JSON, merges two of them for a contact, and hooks the type into the
 * resource cache, the serializer and reflection. The file constructor fills its fields through the
 * reflected properties registered at the bottom, so a property missing there is not read.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <cstdio>

#include <rttr/registration>

#include "core/File.h"
#include "core/Json.h"
#include "core/Serializer.h"

namespace OrvelEngine
{
PhysicsMaterial::PhysicsMaterial() : bounciness(1.0f), friction(0.0f), readable(true)
{
}

PhysicsMaterial::PhysicsMaterial(const float& bounciness, const float& friction)
    : bounciness(bounciness), friction(friction), readable(true)
{
}

PhysicsMaterial::PhysicsMaterial(const String& path)
    : bounciness(0.0f), friction(0.0f), path(path.RemovePrefix("assets/")), readable(false)
{
    // Here path is the parameter, which hides the member, so the file is opened with any "assets/"
    // prefix intact.
    rapidjson::Document json;
    readable = JsonTryParseFile(File::ReadAllText(path), path, json);
    const Serializer::FileReport report(path);
    if (readable)
        Serializer::FromJson(*this, json);
}

String PhysicsMaterial::ToString() const
{
    // Two floats of at most 47 characters each plus the fixed text need 113 bytes with the
    // terminator.
    char text[128];
    std::snprintf(text, sizeof(text), "PhysicsMaterial{%f,%f}", bounciness, friction);
    return String(text);
}

String PhysicsMaterial::GetName() const
{
    return NameFromPath(path);
}

PhysicsMaterial PhysicsMaterial::Combine(const PhysicsMaterial* a, const PhysicsMaterial* b)
{
    // Bounciness 1 and friction 0 are neutral in both formulas, so a null side leaves the other's
    // values unchanged.
    const PhysicsMaterial standard;
    const PhysicsMaterial& first = a != nullptr ? *a : standard;
    const PhysicsMaterial& second = b != nullptr ? *b : standard;
    // Frictions 0.2 and 0.5 give 1 - 0.8 * 0.5 = 0.6.
    return PhysicsMaterial(first.bounciness * second.bounciness,
                           1.0f - (1.0f - first.friction) * (1.0f - second.friction));
}

namespace
{
const bool materialLoader = Resources::RegisterType<PhysicsMaterial>();
// Collider fields store the material's name and load it back through the cache.
const bool materialFields = []() {
    Serializer::SetResourceLoader<PhysicsMaterial>(ResourceTraits<PhysicsMaterial>::word,
                                                   &Resources::Load<PhysicsMaterial>);
    return true;
}();
} // namespace
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    using OrvelEngine::PhysicsMaterial;
    rttr::registration::class_<PhysicsMaterial>("PhysicsMaterial")
        .property("bounciness", &PhysicsMaterial::bounciness)
        .property("friction", &PhysicsMaterial::friction);
}
