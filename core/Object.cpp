#include "core/Object.h"

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_set>

#include <rttr/detail/type/type_data.h>

namespace System::Reflection
{
namespace
{
// RTTR keeps, beside the name it reports (which a registration under a name replaces, and in which
// that name then also replaces the class's written form inside every other type's name, so that
// g++ builds report "stde::shared_ptr<Sprite>"), the compiler's own spelling of each type. The
// name rule needs that spelling. rttr::type holds nothing but its type_data pointer (0.9.6).
static_assert(sizeof(TypeInfo) == sizeof(rttr::detail::type_data*), "rttr::type layout changed");

const rttr::detail::type_data* DataOf(const TypeInfo& type)
{
    const rttr::detail::type_data* data;
    std::memcpy(&data, static_cast<const void*>(&type), sizeof(data));
    return data;
}

// The compiler's spelling, with g++'s inline namespace of the standard library taken out.
std::string CompilerSpelling(const TypeInfo& type)
{
    const rttr::detail::type_data* data = DataOf(type);
    std::string raw = data != nullptr ? data->type_name.to_string() : std::string();
    static const std::string inlineNamespace = "std::__cxx11::";
    for (std::size_t at = raw.find(inlineNamespace); at != std::string::npos; at = raw.find(inlineNamespace, at))
        raw.replace(at, inlineNamespace.size(), "std::");
    return raw;
}

std::string WithoutBlanks(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            result += c;
    return result;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

std::unordered_set<std::size_t>& StructTypes()
{
    static std::unordered_set<std::size_t> ids;
    return ids;
}

const char* ClassKey(const TypeInfo& type)
{
    return StructTypes().count(type.get_id()) != 0 ? "struct" : "class";
}

// The written form of a type with a keyword before every class type, without blanks.
std::string Written(const TypeInfo& type)
{
    const std::string raw = WithoutBlanks(CompilerSpelling(type));
    if (type.is_arithmetic())
        return raw;
    if (type.is_pointer())
    {
        // Pointers to plain class types ("classOrvelEngine::Sprite*"); anything qualified or more
        // involved keeps the compiler's spelling.
        const TypeInfo pointee = type.get_raw_type();
        std::size_t stars = 0;
        while (stars < raw.size() && raw[raw.size() - 1 - stars] == '*')
            ++stars;
        const std::string base = raw.substr(0, raw.size() - stars);
        if (pointee.is_valid() && base == WithoutBlanks(CompilerSpelling(pointee)))
            return Written(pointee) + std::string(stars, '*');
        return raw;
    }
    if (type.is_enumeration())
        return "enum" + raw;
    if (!type.is_class())
        return raw;
    if (type.is_template_instantiation())
    {
        const std::size_t open = raw.find('<');
        const auto arguments = type.get_template_arguments();
        if (open != std::string::npos && raw.back() == '>' && !arguments.empty())
        {
            std::string result = ClassKey(type) + raw.substr(0, open) + "<";
            bool first = true;
            for (const TypeInfo& argument : arguments)
            {
                if (!first)
                    result += ",";
                result += Written(argument);
                first = false;
            }
            return result + ">";
        }
    }
    return ClassKey(type) + raw;
}

// A name that a registration gave: RTTR reports something else than the compiler's spelling, and
// it is not one of the compound names in which RTTR only substituted registered names. An
// enumeration at global scope registered under its own name reports its spelling unchanged; its
// registration still shows, in the value list the registry holds for it.
bool HasRegisteredName(const TypeInfo& type, const std::string& reported)
{
    if (reported.find_first_of("<*&[") != std::string::npos)
        return false;
    if (type.is_enumeration() && type.get_enumeration().is_valid())
        return true;
    return reported != WithoutBlanks(CompilerSpelling(type));
}

String ComputeName(const TypeInfo& type)
{
    if (!type.is_valid())
        return String();
    const std::string reported = StripRegistryResidue(type.get_name().to_string());
    if (type.is_arithmetic() || HasRegisteredName(type, reported))
        return String(reported);
    std::string written = Written(type);
    if (StartsWith(written, "class"))
        written.erase(0, 5);
    return String(written);
}
} // namespace

String StripRegistryResidue(const String& name)
{
    static const char* const withClass = "on::detail::f<class"; // 19 characters
    static const char* const plain = "on::detail::f<";          // 14 characters
    if (name.compare(0, 19, withClass) == 0)
        return String(name.substr(19));
    if (name.compare(0, 14, plain) == 0)
        return String(name.substr(14));
    return name;
}

String GetTypeName(const TypeInfo& type)
{
    // Not cached: a registration may still rename a type while static initialisers run.
    return ComputeName(type);
}

void DeclareStruct(const TypeInfo& type)
{
    StructTypes().insert(type.get_id());
}
} // namespace System::Reflection

namespace System
{
String Object::ToString() const
{
    return Reflection::GetTypeName(get_type());
}
} // namespace System

// The first registration of the system: before every object pool and every other registration
// (this unit's initialiser runs with a raised priority).
namespace
{
struct ObjectRegistration
{
    ObjectRegistration() { rttr::registration::class_<System::Object>("Object"); }
};
__attribute__((init_priority(1100))) const ObjectRegistration objectRegistration;
} // namespace
