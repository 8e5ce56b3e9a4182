#include "core/Serializer.h"

#include <cstdint>
#include <map>
#include <unordered_map>

#include "core/Json.h"

namespace Serializer
{
using System::Reflection::PropertyInfo;
using System::Reflection::TypeInfo;

namespace
{
struct ResourceKind
{
    const char* typeName; // the registry's name of the owning pointer type
    const char* kind;     // the loader word of the resources cache
};

// In the order the writer tests them; the reader resolves all eight by name.
const ResourceKind resourceKinds[] = {
    {"stde::shared_ptr<classOrvelEngine::Sprite>", "Sprite"},
    {"stde::shared_ptr<classOrvelEngine::Font>", "Font"},
    {"stde::shared_ptr<classOrvelEngine::AudioClip>", "AudioClip"},
    {"stde::shared_ptr<classOrvelEngine::AnimationClip>", "AnimationClip"},
    {"stde::shared_ptr<classOrvelEngine::PhysicsMaterial>", "PhysicsMaterial"},
    {"stde::shared_ptr<classOrvelEngine::Animations::AnimatorController>", "AnimatorController"},
    {"stde::shared_ptr<classOrvelEngine::Prefab>", "Prefab"},
    {"stde::shared_ptr<classOrvelEngine::Texture2D>", "Texture2D"},
};

// Built on first use, so that resource units may install their access from static initialisers.
std::map<String, ResourceAccess>& Accesses()
{
    static std::map<String, ResourceAccess> accesses;
    return accesses;
}

// The kind of a resource pointer type, or null for any other type. Every property of every saved
// or loaded object asks, so the answer is kept per type instead of building the type's name again.
const char* ResourceKindOf(const TypeInfo& type)
{
    static std::unordered_map<TypeInfo::type_id, const char*> known;
    const auto found = known.find(type.get_id());
    if (found != known.end())
        return found->second;
    const String name = System::Reflection::GetTypeName(type);
    const char* kind = nullptr;
    for (const ResourceKind& entry : resourceKinds)
        if (name == entry.typeName)
        {
            kind = entry.kind;
            break;
        }
    known.emplace(type.get_id(), kind);
    return kind;
}

const ResourceAccess* FindAccess(const char* kind)
{
    const auto found = Accesses().find(String(kind));
    return found != Accesses().end() ? &found->second : nullptr;
}

rapidjson::Value TextValue(const String& text)
{
    return rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()),
                            JsonGlobalDocument.GetAllocator());
}

// The instance itself, or the object an owning pointer it holds points to.
Instance Target(const Instance& object)
{
    return object.get_type().is_wrapper() ? object.get_wrapped_instance() : object;
}

void ReadProperty(const Instance& target, const PropertyInfo& property, const rapidjson::Value& json)
{
    const TypeInfo type = property.get_type();
    if (json.IsObject())
    {
        // Stored back whole, so a setter sees the change (a transform's position setter marks it dirty).
        Variant copy = property.get_value(target);
        ReadObject(copy, json);
        property.set_value(target, copy);
        return;
    }
    if (json.IsArray())
    {
        if (!type.is_sequential_container() && !type.is_associative_container())
            return;
        Variant copy = property.get_value(target);
        if (type.is_sequential_container())
        {
            System::Reflection::variant_sequential_view view = copy.create_sequential_view();
            ReadSequential(view, json);
        }
        else
        {
            System::Reflection::variant_associative_view view = copy.create_associative_view();
            ReadAssociative(view, json);
        }
        property.set_value(target, copy);
        return;
    }
    if (type.is_enumeration())
    {
        if (!json.IsString())
            return;
        const Variant value = type.get_enumeration().name_to_value(
            System::Reflection::string_view(json.GetString(), json.GetStringLength()));
        if (value.is_valid())
            property.set_value(target, value);
        return;
    }
    if (const char* kind = ResourceKindOf(type))
    {
        const ResourceAccess* access = FindAccess(kind);
        if (access == nullptr)
            return;
        if (json.IsNull() && access->empty)
            property.set_value(target, access->empty());
        else if (json.IsString() && access->load)
            property.set_value(target, access->load(String(json.GetString(), json.GetStringLength())));
        return;
    }
    Variant value = JsonToVariant(json);
    if (value.is_valid() && value.convert(type))
        property.set_value(target, value);
}
} // namespace

rapidjson::Value ToJson(const Instance& object)
{
    rapidjson::Value result(rapidjson::kObjectType);
    const Instance target = Target(object);
    for (const PropertyInfo& property : target.get_derived_type().get_properties())
    {
        const Variant value = property.get_value(target);
        JsonObjectSetValue(result, String(property.get_name().to_string()), VariantToJson(value));
    }
    return result;
}

void FromJson(const Instance& object, const rapidjson::Value& json)
{
    ReadObject(object, json);
}

rapidjson::Value VariantToJson(const Variant& value)
{
    const TypeInfo type = value.get_type();
    if (value.is_type<float>())
        return rapidjson::Value(static_cast<double>(value.get_value<float>()));
    if (value.is_type<int>())
        return rapidjson::Value(value.get_value<int>());
    if (value.is_type<bool>())
        return rapidjson::Value(value.get_value<bool>());
    if (value.is_type<String>())
        return TextValue(value.get_value<String>());
    if (const char* kind = ResourceKindOf(type))
    {
        const ResourceAccess* access = FindAccess(kind);
        String name;
        if (access != nullptr && access->name && access->name(value, name))
            return TextValue(name);
        return rapidjson::Value(rapidjson::kNullType);
    }
    if (type.is_enumeration() && type.get_enumeration().is_valid())
        return TextValue(String(type.get_enumeration().value_to_name(value).to_string()));
    // Unsigned numbers and sequences would otherwise fall to the object row and be written {}, losing
    // their values; the reader accepts both these forms and {}.
    if (value.is_type<uint8_t>())
        return rapidjson::Value(static_cast<unsigned>(value.get_value<uint8_t>()));
    if (value.is_type<uint16_t>())
        return rapidjson::Value(static_cast<unsigned>(value.get_value<uint16_t>()));
    if (value.is_type<uint32_t>())
        return rapidjson::Value(value.get_value<uint32_t>());
    if (value.is_type<uint64_t>())
        return rapidjson::Value(value.get_value<uint64_t>());
    if (value.is_sequential_container())
    {
        rapidjson::Value array(rapidjson::kArrayType);
        const System::Reflection::variant_sequential_view view = value.create_sequential_view();
        for (std::size_t index = 0; index < view.get_size(); ++index)
            array.PushBack(VariantToJson(view.get_value(index).extract_wrapped_value()),
                           JsonGlobalDocument.GetAllocator());
        return array;
    }
    return ToJson(value);
}

void ReadObject(const Instance& object, const rapidjson::Value& json)
{
    if (!json.IsObject())
        return;
    const Instance target = Target(object);
    for (const PropertyInfo& property : target.get_derived_type().get_properties())
    {
        const System::Reflection::string_view name = property.get_name();
        // The first member of exactly that name, byte for byte.
        const auto member = json.FindMember(
            rapidjson::Value(rapidjson::StringRef(name.data(), static_cast<rapidjson::SizeType>(name.size()))));
        if (member != json.MemberEnd())
            ReadProperty(target, property, member->value);
    }
}

Variant JsonToVariant(const rapidjson::Value& json)
{
    if (json.IsBool())
        return Variant(json.GetBool());
    if (json.IsString())
        return Variant(String(json.GetString(), json.GetStringLength()));
    if (!json.IsNumber())
        return Variant();
    if (json.IsInt())
        return Variant(json.GetInt());
    if (json.IsDouble())
        return Variant(json.GetDouble());
    if (json.IsUint())
        return Variant(static_cast<uint32_t>(json.GetUint()));
    if (json.IsInt64())
        return Variant(static_cast<int64_t>(json.GetInt64()));
    return Variant(static_cast<uint64_t>(json.GetUint64()));
}

Variant JsonToElement(const rapidjson::Value& json, const TypeInfo& target)
{
    Variant result = JsonToVariant(json);
    if (result.can_convert(target))
    {
        result.convert(target);
        return result;
    }
    if (json.IsObject())
    {
        // Needs a registered default constructor; the engine registers none, so this stays empty.
        Variant created = target.create();
        if (created.is_valid())
            ReadObject(created, json);
        return created;
    }
    return result;
}

void ReadSequential(System::Reflection::variant_sequential_view& view, const rapidjson::Value& array)
{
    if (!array.IsArray())
        return;
    view.set_size(array.Size());
    const TypeInfo elementType = view.get_value_type();
    for (rapidjson::SizeType index = 0; index < array.Size() && index < view.get_size(); ++index)
    {
        const rapidjson::Value& element = array[index];
        if (element.IsArray())
        {
            // The element comes as a reference, so the inner view changes it in place.
            Variant inner = view.get_value(index);
            System::Reflection::variant_sequential_view innerView = inner.create_sequential_view();
            ReadSequential(innerView, element);
        }
        else if (element.IsObject())
        {
            Variant item = view.get_value(index).extract_wrapped_value();
            ReadObject(item, element);
            view.set_value(index, item);
        }
        else
        {
            Variant item = JsonToVariant(element);
            if (item.is_valid() && item.convert(elementType))
                view.set_value(index, item);
        }
    }
}

void ReadAssociative(System::Reflection::variant_associative_view& view, const rapidjson::Value& array)
{
    if (!array.IsArray())
        return;
    const TypeInfo keyType = view.get_key_type();
    const TypeInfo valueType = view.get_value_type();
    for (const rapidjson::Value& element : array.GetArray())
    {
        if (element.IsObject())
        {
            const auto key = element.FindMember("key");
            const auto value = element.FindMember("value");
            if (key == element.MemberEnd() || value == element.MemberEnd())
                continue;
            const Variant keyItem = JsonToElement(key->value, keyType);
            const Variant valueItem = JsonToElement(value->value, valueType);
            // An unconverted result is of the wrong type, and the container refuses it.
            if (keyItem.is_valid() && valueItem.is_valid())
                view.insert(keyItem, valueItem);
        }
        else
        {
            Variant keyItem = JsonToVariant(element);
            if (keyItem.is_valid() && keyItem.convert(keyType))
                view.insert(keyItem);
        }
    }
}

void SetResourceAccess(const String& kind, const ResourceAccess& access)
{
    Accesses()[kind] = access;
}

ResourceAccess GetResourceAccess(const String& kind)
{
    const auto found = Accesses().find(kind);
    return found != Accesses().end() ? found->second : ResourceAccess();
}
} // namespace Serializer
