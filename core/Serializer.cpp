#include "core/Serializer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Debug.h"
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

// The file being read while a FileReport lives, with the fields reported so far; innermost first.
struct OpenReport
{
    String path;
    std::set<String> reported; // "<type>.<property>"
    OpenReport* outer;
};
OpenReport* openReport = nullptr;

// What a property of this type reads, as the warning says it.
String ExpectedText(const TypeInfo& type)
{
    if (const char* kind = ResourceKindOf(type))
        return "the name of a " + String(kind) + " or null";
    if (type.is_enumeration())
        return "the name of a " + String(type.get_name().to_string()) + " value";
    if (type == TypeInfo::get<bool>())
        return "true or false";
    if (type == TypeInfo::get<float>() || type == TypeInfo::get<double>())
        return "a number";
    if (type.is_arithmetic())
        return "a whole number";
    if (type == TypeInfo::get<String>())
        return "a text";
    if (type.is_sequential_container() || type.is_associative_container())
        return "an array";
    return "an object";
}

// The value as the warning shows it: short, on one line.
String ValueText(const rapidjson::Value& json)
{
    constexpr std::size_t Longest = 40;
    if (json.IsObject())
        return "an object";
    if (json.IsArray())
        return "an array";
    if (json.IsString())
    {
        const std::string text(json.GetString(), std::min<std::size_t>(json.GetStringLength(), Longest));
        return "\"" + text + (json.GetStringLength() > Longest ? "...\"" : "\"");
    }
    return JsonToString(json);
}

// A member that the property cannot take: one warning per file and field while a file is read. Null
// is no value at all (the writer's form of a number that is not finite) and is not reported.
void ReportWrongKind(const Instance& target, const PropertyInfo& property, const rapidjson::Value& json)
{
    if (openReport == nullptr || json.IsNull())
        return;
    const String field =
        String(target.get_derived_type().get_name().to_string()) + "." + String(property.get_name().to_string());
    if (!openReport->reported.insert(field).second)
        return;
    OrvelEngine::Debug::LogWarning(openReport->path + ": the field " + field + " is " + ValueText(json) + ": expected " +
                                   ExpectedText(property.get_type()) + "; it keeps its value");
}

// Whether a property of this type is read from one JSON value that is not an object.
bool ReadsPlainValue(const TypeInfo& type)
{
    return type.is_arithmetic() || type.is_enumeration() || type == TypeInfo::get<String>() ||
           ResourceKindOf(type) != nullptr || type.is_sequential_container() || type.is_associative_container();
}

void ReadProperty(const Instance& target, const PropertyInfo& property, const rapidjson::Value& json)
{
    const TypeInfo type = property.get_type();
    if (json.IsObject())
    {
        if (ReadsPlainValue(type))
            ReportWrongKind(target, property, json);
        // Stored back whole, so a setter sees the change (a transform's position setter marks it dirty).
        Variant copy = property.get_value(target);
        ReadObject(copy, json);
        property.set_value(target, copy);
        return;
    }
    if (json.IsArray())
    {
        if (!type.is_sequential_container() && !type.is_associative_container())
        {
            ReportWrongKind(target, property, json);
            return;
        }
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
        const Variant value = json.IsString() ? type.get_enumeration().name_to_value(System::Reflection::string_view(
                                                    json.GetString(), json.GetStringLength()))
                                              : Variant();
        if (value.is_valid())
            property.set_value(target, value);
        else
            ReportWrongKind(target, property, json);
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
        else if (!json.IsString())
            ReportWrongKind(target, property, json);
        return;
    }
    Variant value = JsonToVariant(json);
    if (value.is_valid() && value.convert(type))
        property.set_value(target, value);
    else
        ReportWrongKind(target, property, json);
}
// How one property's values are written: the first row of VariantToJson's order that matches the
// value's type. Chosen once for each property of each type, and again only when a value arrives of
// another type than the one it was chosen for.
enum class Writer
{
    Float,
    Int,
    Bool,
    Text,
    Resource,
    Enumeration,
    Unsigned8,
    Unsigned16,
    Unsigned32,
    Unsigned64,
    Sequence,
    Object
};

struct ValueWriter
{
    TypeInfo type = TypeInfo::get<void>(); // the type the writer was chosen for
    Writer writer = Writer::Object;
    const char* resourceKind = nullptr; // for Writer::Resource
};

void ChooseWriter(ValueWriter& chosen, const TypeInfo& type)
{
    chosen.type = type;
    chosen.resourceKind = nullptr;
    if (type == TypeInfo::get<float>())
        chosen.writer = Writer::Float;
    else if (type == TypeInfo::get<int>())
        chosen.writer = Writer::Int;
    else if (type == TypeInfo::get<bool>())
        chosen.writer = Writer::Bool;
    else if (type == TypeInfo::get<String>())
        chosen.writer = Writer::Text;
    else if ((chosen.resourceKind = ResourceKindOf(type)) != nullptr)
        chosen.writer = Writer::Resource;
    else if (type.is_enumeration() && type.get_enumeration().is_valid())
        chosen.writer = Writer::Enumeration;
    else if (type == TypeInfo::get<uint8_t>())
        chosen.writer = Writer::Unsigned8;
    else if (type == TypeInfo::get<uint16_t>())
        chosen.writer = Writer::Unsigned16;
    else if (type == TypeInfo::get<uint32_t>())
        chosen.writer = Writer::Unsigned32;
    else if (type == TypeInfo::get<uint64_t>())
        chosen.writer = Writer::Unsigned64;
    else if (type.is_sequential_container())
        chosen.writer = Writer::Sequence;
    else
        chosen.writer = Writer::Object;
}

rapidjson::Value Write(ValueWriter& chosen, const Variant& value)
{
    const TypeInfo type = value.get_type();
    if (type != chosen.type)
        ChooseWriter(chosen, type);
    switch (chosen.writer)
    {
    case Writer::Float:
        return rapidjson::Value(static_cast<double>(value.get_value<float>()));
    case Writer::Int:
        return rapidjson::Value(value.get_value<int>());
    case Writer::Bool:
        return rapidjson::Value(value.get_value<bool>());
    case Writer::Text:
        return TextValue(value.get_value<String>());
    case Writer::Resource:
    {
        const ResourceAccess* access = FindAccess(chosen.resourceKind);
        String name;
        if (access != nullptr && access->name && access->name(value, name))
            return TextValue(name);
        return rapidjson::Value(rapidjson::kNullType);
    }
    case Writer::Enumeration:
        return TextValue(String(type.get_enumeration().value_to_name(value).to_string()));
    // Unsigned numbers and sequences would otherwise fall to the object row and be written {}, losing
    // their values; the reader accepts both these forms and {}.
    case Writer::Unsigned8:
        return rapidjson::Value(static_cast<unsigned>(value.get_value<uint8_t>()));
    case Writer::Unsigned16:
        return rapidjson::Value(static_cast<unsigned>(value.get_value<uint16_t>()));
    case Writer::Unsigned32:
        return rapidjson::Value(value.get_value<uint32_t>());
    case Writer::Unsigned64:
        return rapidjson::Value(value.get_value<uint64_t>());
    case Writer::Sequence:
    {
        rapidjson::Value array(rapidjson::kArrayType);
        const System::Reflection::variant_sequential_view view = value.create_sequential_view();
        ValueWriter element;
        for (std::size_t index = 0; index < view.get_size(); ++index)
            array.PushBack(Write(element, view.get_value(index).extract_wrapped_value()),
                           JsonGlobalDocument.GetAllocator());
        return array;
    }
    case Writer::Object:
        break;
    }
    return ToJson(value);
}

// A type's properties in the registry's order, each with its name and its writer: both directions
// ask for them once per object, so they are gathered once per type.
struct TypeProperty
{
    PropertyInfo property;
    System::Reflection::string_view name; // the registry's own characters, which live until exit
    ValueWriter value;
};

struct TypeProperties
{
    std::vector<TypeProperty> properties;
    // No two properties share a name, so each member can be appended without looking for one of
    // the same name first.
    bool distinctNames = true;
};

TypeProperties& PropertiesOf(const TypeInfo& type)
{
    // Node-based: entries stay where they are while nested types add theirs.
    static std::unordered_map<TypeInfo::type_id, TypeProperties> known;
    const auto found = known.find(type.get_id());
    if (found != known.end())
        return found->second;
    TypeProperties made;
    std::set<std::string> names;
    for (const PropertyInfo& property : type.get_properties())
    {
        made.properties.push_back(TypeProperty{property, property.get_name(), ValueWriter()});
        made.distinctNames = names.insert(property.get_name().to_string()).second && made.distinctNames;
    }
    return known.emplace(type.get_id(), std::move(made)).first->second;
}
} // namespace

rapidjson::Value ToJson(const Instance& object)
{
    rapidjson::Value result(rapidjson::kObjectType);
    rapidjson::Document::AllocatorType& allocator = JsonGlobalDocument.GetAllocator();
    const Instance target = Target(object);
    TypeProperties& writer = PropertiesOf(target.get_derived_type());
    for (TypeProperty& entry : writer.properties)
    {
        rapidjson::Value json = Write(entry.value, entry.property.get_value(target));
        if (writer.distinctNames)
            result.AddMember(rapidjson::Value(rapidjson::StringRef(entry.name.data(),
                                                                   static_cast<rapidjson::SizeType>(entry.name.size()))),
                             json, allocator);
        else
            JsonObjectSetValue(result, String(entry.name.to_string()), std::move(json));
    }
    return result;
}

rapidjson::Value VariantToJson(const Variant& value)
{
    ValueWriter chosen;
    return Write(chosen, value);
}

void FromJson(const Instance& object, const rapidjson::Value& json)
{
    ReadObject(object, json);
}

FileReport::FileReport(const String& path)
{
    openReport = new OpenReport{path, {}, openReport};
}

FileReport::~FileReport()
{
    OpenReport* const closed = openReport;
    openReport = closed->outer;
    delete closed;
}

void ReadObject(const Instance& object, const rapidjson::Value& json)
{
    if (!json.IsObject())
        return;
    const Instance target = Target(object);
    const TypeProperties& type = PropertiesOf(target.get_derived_type());
    // A file the engine wrote holds the members in the properties' order: each is found where the
    // last one found left off. Before that place stand only members of earlier properties, so what
    // is found there is the first member of its name, as a search from the start would find it.
    auto next = json.MemberBegin();
    for (const TypeProperty& entry : type.properties)
    {
        const rapidjson::SizeType length = static_cast<rapidjson::SizeType>(entry.name.size());
        if (type.distinctNames && next != json.MemberEnd() && next->name.GetStringLength() == length &&
            std::memcmp(next->name.GetString(), entry.name.data(), length) == 0)
        {
            ReadProperty(target, entry.property, next->value);
            ++next;
            continue;
        }
        // The first member of exactly that name, byte for byte.
        const auto member = json.FindMember(rapidjson::Value(rapidjson::StringRef(entry.name.data(), length)));
        if (member != json.MemberEnd())
            ReadProperty(target, entry.property, member->value);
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
