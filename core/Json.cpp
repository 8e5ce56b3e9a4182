#include "core/Json.h"

#include <algorithm>
#include <cmath>

#include "core/Debug.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/prettywriter.h>

rapidjson::Document JsonGlobalDocument = JsonParse();

namespace
{
// The reader's events handed on to the document, with the depth of arrays and objects counted: a text
// nested deeper than JsonMaxDepth ends the read there, so no walk of a read document goes deeper.
class DepthLimitedHandler
{
public:
    explicit DepthLimitedHandler(rapidjson::Document& target) : document(target) {}

    bool Null() { return document.Null(); }
    bool Bool(bool b) { return document.Bool(b); }
    bool Int(int i) { return document.Int(i); }
    bool Uint(unsigned i) { return document.Uint(i); }
    bool Int64(int64_t i) { return document.Int64(i); }
    bool Uint64(uint64_t i) { return document.Uint64(i); }
    bool Double(double d) { return document.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) { return document.RawNumber(text, length, copy); }
    bool String(const char* text, rapidjson::SizeType length, bool copy) { return document.String(text, length, copy); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return document.Key(text, length, copy); }
    bool StartObject() { return Enter() && document.StartObject(); }
    bool EndObject(rapidjson::SizeType count)
    {
        --depth;
        return document.EndObject(count);
    }
    bool StartArray() { return Enter() && document.StartArray(); }
    bool EndArray(rapidjson::SizeType count)
    {
        --depth;
        return document.EndArray(count);
    }

private:
    bool Enter() { return ++depth <= JsonMaxDepth; }

    rapidjson::Document& document;
    unsigned depth = 0;
};

// The text read into the document by RapidJSON's iterative reader, whose stack is on the heap: no
// depth of the input can exhaust the call stack. A failed read leaves the document as it was.
template <unsigned Flags>
rapidjson::ParseResult ParseInto(const String& text, rapidjson::Document& document)
{
    rapidjson::ParseResult result;
    auto read = [&text, &result](rapidjson::Document& target) {
        DepthLimitedHandler handler(target);
        rapidjson::Reader reader;
        // The NUL-terminated form on purpose: the parse ends at the first NUL of the text.
        rapidjson::StringStream stream(text.c_str());
        result = reader.Parse<Flags | rapidjson::kParseIterativeFlag>(stream, handler);
        return !result.IsError();
    };
    document.Populate(read);
    return result;
}
} // namespace

rapidjson::Document JsonParse(const String& text)
{
    rapidjson::Document document;
    if (ParseInto<rapidjson::kParseDefaultFlags>(text, document).IsError())
        throw "JSON Parsing error";
    return document;
}

rapidjson::Document JsonParse()
{
    return JsonParse(String("[null]"));
}

rapidjson::ParseResult JsonTryParse(const String& text, rapidjson::Document& document, bool fullPrecision)
{
    if (fullPrecision)
        return ParseInto<rapidjson::kParseFullPrecisionFlag>(text, document);
    return ParseInto<rapidjson::kParseDefaultFlags>(text, document);
}

bool JsonTryParseFile(const String& text, const String& path, rapidjson::Document& document)
{
    const rapidjson::ParseResult result = JsonTryParse(text, document);
    if (!result.IsError())
        return true;
    OrvelEngine::Debug::LogError(JsonParseErrorText(path, text, result));
    return false;
}

String JsonParseErrorText(const String& path, const String& text, const rapidjson::ParseResult& failed)
{
    const std::size_t offset = std::min(failed.Offset(), text.size());
    const long line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    // The one handler that ends a read early is the depth limit's.
    const String reason = failed.Code() == rapidjson::kParseErrorTermination
                              ? String("Arrays and objects nest deeper than " + std::to_string(JsonMaxDepth) + " levels.")
                              : String(rapidjson::GetParseError_En(failed.Code()));
    return "JSON Parsing error in " + path + " at line " + std::to_string(line) + ", offset " +
           std::to_string(offset) + ": " + reason;
}

namespace
{
// The stream the pretty writer prints into: the characters go straight into the text returned, which
// grows by doubling, so the whole file is neither buffered elsewhere first nor copied after.
class TextOutput
{
public:
    using Ch = char;

    // Room for expected characters is made at once.
    TextOutput(String& text, std::size_t expected) : text(text), used(0) { text.resize(std::max<std::size_t>(expected, 4096)); }
    ~TextOutput() { text.resize(used); }

    void Put(char c)
    {
        Reserve(1);
        text[used++] = c;
    }
    void Flush() {}

    void Reserve(std::size_t count)
    {
        if (used + count > text.size())
            text.resize(std::max(2 * text.size(), used + count));
    }
    void PutUnsafe(char c) { text[used++] = c; }

private:
    String& text;
    std::size_t used; // characters written; the text beyond them is room to grow
};

// Found by the writer for this stream in place of RapidJSON's generic ones.
inline void PutReserve(TextOutput& stream, std::size_t count)
{
    stream.Reserve(count);
}

inline void PutUnsafe(TextOutput& stream, char c)
{
    stream.PutUnsafe(c);
}

// RapidJSON's writer refuses NaN and infinities and stops, which would cut a saved file short at that
// number; null keeps the file whole, and a float field read back from null keeps its value.
class PrettyTextWriter : public rapidjson::PrettyWriter<TextOutput>
{
public:
    explicit PrettyTextWriter(TextOutput& output) : PrettyWriter(output) {}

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

String JsonToString(const rapidjson::Value& value, std::size_t expectedSize)
{
    String text;
    {
        TextOutput output(text, expectedSize);
        PrettyTextWriter writer(output);
        writer.SetIndent(' ', 2);
        value.Accept(writer);
    }
    return text;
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
