#include "core/Json.h"

#include <cmath>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

rapidjson::Document JsonGlobalDocument = JsonParse();

rapidjson::Document JsonParse(const String& text)
{
    rapidjson::Document document;
    // The NUL-terminated form on purpose: the parse ends at the first NUL of the text.
    document.Parse(text.c_str());
    if (document.HasParseError())
        throw "JSON Parsing error";
    return document;
}

rapidjson::Document JsonParse()
{
    return JsonParse(String("[null]"));
}

namespace
{
// RapidJSON's writer refuses NaN and infinities and stops, which would cut a saved file short at that
// number; null keeps the file whole, and a float field read back from null keeps its value.
class PrettyTextWriter : public rapidjson::PrettyWriter<rapidjson::StringBuffer>
{
public:
    explicit PrettyTextWriter(rapidjson::StringBuffer& buffer) : PrettyWriter(buffer) {}

    bool Double(double d)
    {
        if (!std::isfinite(d))
            return Null();
        return PrettyWriter::Double(d);
    }
};

rapidjson::Value KeyOf(const String& key)
{
    return rapidjson::Value(key.c_str(), JsonGlobalDocument.GetAllocator());
}

void SetMember(rapidjson::Value& object, const String& key, rapidjson::Value& value)
{
    auto member = object.FindMember(key.c_str());
    if (member != object.MemberEnd())
    {
        member->value = value;
        return;
    }
    rapidjson::Value name = KeyOf(key);
    object.AddMember(name, value, JsonGlobalDocument.GetAllocator());
}
}

String JsonToString(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    PrettyTextWriter writer(buffer);
    writer.SetIndent(' ', 2);
    value.Accept(writer);
    return String(std::string(buffer.GetString(), buffer.GetSize()));
}

void JsonObjectSetBool(rapidjson::Value& object, const String& key, const bool& value)
{
    rapidjson::Value v(value);
    SetMember(object, key, v);
}

void JsonObjectSetInt(rapidjson::Value& object, const String& key, const int& value)
{
    rapidjson::Value v(value);
    SetMember(object, key, v);
}

void JsonObjectSetFloat(rapidjson::Value& object, const String& key, const float& value)
{
    rapidjson::Value v(static_cast<double>(value));
    SetMember(object, key, v);
}

void JsonObjectSetString(rapidjson::Value& object, const String& key, const String& value)
{
    rapidjson::Value v(value.c_str(), JsonGlobalDocument.GetAllocator());
    SetMember(object, key, v);
}

void JsonObjectSetValue(rapidjson::Value& object, const String& key, const rapidjson::Value& value)
{
    // A deep copy; a constant string stays a reference to its characters, as RapidJSON copies it.
    rapidjson::Value v(value, JsonGlobalDocument.GetAllocator());
    SetMember(object, key, v);
}

void JsonObjectSetValue(rapidjson::Value& object, const String& key, rapidjson::Value&& value)
{
    SetMember(object, key, value);
}

rapidjson::Value& JsonGetMember(rapidjson::Value& object, const String& key)
{
    static rapidjson::Value missing;
    auto member = object.FindMember(key.c_str());
    if (member != object.MemberEnd())
        return member->value;
    missing.SetNull();
    return missing;
}

bool JsonHasMember(rapidjson::Value& object, const String& key)
{
    return object.HasMember(key.c_str());
}

String JsonGetString(const rapidjson::Value& value)
{
    if (!value.IsString())
        return String::Empty;
    return String(value.GetString());
}
