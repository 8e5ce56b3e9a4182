#pragma once
#include <functional>

#include <rapidjson/document.h>

#include "core/Object.h"
#include "core/SharedPtr.h"
#include "core/String.h"

// Writes the registered properties of any reflected object as a JSON object keyed by property name,
// and fills an object's properties back from such an object. Scene and prefab component fields, the
// engine configuration and the field parts of the other asset files all go through here. Nothing in
// it knows a particular class: it works from the reflection registry alone, except that it recognises
// owning pointers to resources by their type names and reaches them through the resource seam below.
//
// Both directions always work on the object's most derived reflected type, so a component handed in
// as a Component is written and read with every property of its actual class. Properties come in the
// registry's order: the root class's first, each class's in the order of registration.
//
// Writing (each property, first row that matches):
//   float           a number widened to double: 0.1f is written 0.10000000149011612, 2.0f as 2.0
//   int             an integer;  bool: true / false;  String: a string
//   resource        the resource's name, null for an empty pointer (Sprite, Font, AudioClip,
//                   AnimationClip, PhysicsMaterial, AnimatorController, Prefab, Texture2D)
//   enumeration     the registered name of the value ("" when it has none)
//   unsigned int    a non-negative integer
//   sequence        an array of its elements, each written by these rows (fixed arrays too)
//   anything else   the nested object of its own properties (Vector2 as {"x", "y"}); {} when it
//                   registers none
// Every JSON value built here comes from JsonGlobalDocument's allocator and lives until exit.
//
// Reading never fails: a missing member, a value of the wrong kind or one that does not convert
// leaves the property as it was (reported while a FileReport lives). Plain values go through the
// registry's range-checked conversions: an integer converts to any number type that holds it and to
// bool (non-zero is true); a number with a fraction converts to an int only within +-2147483647,
// dropping the fraction; a bool converts to every number type as 1 or 0; a string converts to
// nothing but String, and nothing else converts to String. Nested objects are read into a copy of
// the current value, which is then stored back through the property's setter. Member names match
// property names byte for byte.
namespace Serializer
{
using Instance = System::Reflection::instance;
using Variant = System::Reflection::variant;

// While one lives (on the stack, around the reads of one file), FromJson reports each member whose JSON
// kind or value its property cannot take: one warning per field ("<type>.<property>") for the
// file, naming the file, the field, the value and what the field reads; the field keeps its value.
// Reports go to the innermost living one; without one nothing is reported.
class FileReport
{
public:
    explicit FileReport(const String& path);
    ~FileReport();
    FileReport(const FileReport&) = delete;
    FileReport& operator=(const FileReport&) = delete;
};

// One member per property of the object's most derived type, in the registry's order.
rapidjson::Value ToJson(const Instance& object);
// Sets every property whose name is a member of json from that member; json that is not an object
// sets nothing.
void FromJson(const Instance& object, const rapidjson::Value& json);

// The steps of the two above, usable on their own.
rapidjson::Value VariantToJson(const Variant& value);
void ReadObject(const Instance& object, const rapidjson::Value& json);
// true/false: a bool; a string: a String; a number: an int when it is an integer that fits, else a
// double when written with a fraction or an exponent (or too large for any integer), else the first
// of unsigned 32-bit, signed 64-bit, unsigned 64-bit that holds it; null, objects, arrays: empty.
Variant JsonToVariant(const rapidjson::Value& json);
// JsonToVariant converted to target; the unconverted value when the conversion fails (which no
// container then accepts).
Variant JsonToElement(const rapidjson::Value& json, const System::Reflection::TypeInfo& target);
// Resizes the container to the array's length (a fixed-size one keeps its own, and the array's
// elements past it are ignored), then reads element by element; an element that does not convert
// keeps the value the resize gave it.
void ReadSequential(System::Reflection::variant_sequential_view& view, const rapidjson::Value& array);
// Adds {"key": k, "value": v} objects as pairs and any other convertible element as a key alone;
// entries already there stay, and present keys are not replaced.
void ReadAssociative(System::Reflection::variant_associative_view& view, const rapidjson::Value& array);

// The resource seam: how the serialiser reaches one kind of resource. Kinds are the loader words of
// the resources cache: "Sprite", "Font", "AudioClip", "AnimationClip", "PhysicsMaterial",
// "AnimatorController", "Prefab", "Texture2D". A kind without access installed is neither read (the
// property keeps its value) nor written by name (it is written null).
struct ResourceAccess
{
    // A variant holding the kind's owning pointer to the resource of that name; an empty pointer
    // when it cannot be loaded.
    std::function<Variant(const String& name)> load;
    // A variant holding an empty owning pointer of the kind.
    std::function<Variant()> empty;
    // The name of the resource that pointer (a variant holding the kind's owning pointer) points to;
    // false for an empty pointer.
    std::function<bool(const Variant& pointer, String& name)> name;
};

// Installs (or replaces) the access of a kind. May run from a static initialiser.
void SetResourceAccess(const String& kind, const ResourceAccess& access);
// The access installed for the kind; all three functions empty when there is none.
ResourceAccess GetResourceAccess(const String& kind);

// The usual way to install a kind: T is the resource class (its GetName gives the name files keep),
// load the cache's loader of T, for example
//     Serializer::SetResourceLoader<Sprite>("Sprite", &Resources::Load<Sprite>);
template <class T>
void SetResourceLoader(const String& kind, std::function<stde::shared_ptr<T>(const String& name)> load)
{
    ResourceAccess access;
    access.load = [load](const String& name) { return Variant(load(name)); };
    access.empty = []() { return Variant(stde::shared_ptr<T>()); };
    access.name = [](const Variant& pointer, String& name) {
        if (!pointer.is_type<stde::shared_ptr<T>>())
            return false;
        const stde::shared_ptr<T>& resource = pointer.get_value<stde::shared_ptr<T>>();
        if (resource == nullptr)
            return false;
        name = resource->GetName();
        return true;
    };
    SetResourceAccess(kind, access);
}
} // namespace Serializer
