#pragma once
#include <rapidjson/document.h>

#include "core/String.h"

// Every data file of the engine is JSON held in RapidJSON's own types; these free functions fix how the
// whole program parses, prints and edits it.

// The program-wide document whose allocator supplies every JSON value the engine builds (members added
// by the setters below, values built by the serialiser and the file writers). Its content ("[null]") is
// never used. Its pool never frees single allocations, so every value built from it lives until exit,
// unless it is built inside a JsonScratchScope, which takes the values of one operation with it.
// Static initialisers of other units must not build JSON values: this document may not exist yet then.
extern rapidjson::Document JsonGlobalDocument;

// The deepest nesting of arrays and objects a read accepts. Deeper text is refused as a parse error,
// so that every walk of a read document, recursive or not, is bounded by it.
constexpr unsigned JsonMaxDepth = 1024;

// Every read goes through RapidJSON's iterative reader: no input can exhaust the call stack.

// The document of the text, read up to its end or its first NUL. Any parse error, a nesting deeper
// than JsonMaxDepth among them, throws the plain character text "JSON Parsing error".
rapidjson::Document JsonParse(const String& text);
// The document of the text "[null]".
rapidjson::Document JsonParse();

// The document of the text; the result is an error when the text is not valid JSON or nests deeper
// than JsonMaxDepth, and the document is then left as it was. Full precision reads every number back
// exactly as it was written, but RapidJSON's full-precision reading turns a number beyond a double's
// range into a small finite one, where the normal reading gives an infinity.
rapidjson::ParseResult JsonTryParse(const String& text, rapidjson::Document& document, bool fullPrecision = false);
// JsonTryParse of the text read from the file at path, at normal precision, logging a failure with the
// file, the place and the reason (JsonParseErrorText).
bool JsonTryParseFile(const String& text, const String& path, rapidjson::Document& document);
// "JSON Parsing error in <path> at line L, offset N: <reason>", for a text that failed to parse.
String JsonParseErrorText(const String& path, const String& text, const rapidjson::ParseResult& failed);

// The value pretty-printed: two spaces per level, every array element on its own line, no line feed at
// the end. A NaN or infinite number is written as null, which JSON can express.
// expectedSize is room made at once for the text, when the caller knows about how long it will be.
String JsonToString(const rapidjson::Value& value, std::size_t expectedSize = 0);

// Replace the value of the first member named key, or append a member of that name at the end. The key
// and the value are copied into JsonGlobalDocument's allocator, so both may die right after the call.
// The object must be a JSON object.
void JsonObjectSetBool(rapidjson::Value& object, const String& key, const bool& value);
void JsonObjectSetInt(rapidjson::Value& object, const String& key, const int& value);
void JsonObjectSetFloat(rapidjson::Value& object, const String& key, const float& value);
void JsonObjectSetString(rapidjson::Value& object, const String& key, const String& value);
void JsonObjectSetValue(rapidjson::Value& object, const String& key, const rapidjson::Value& value);
// The same for a value built from JsonGlobalDocument's allocator and no longer needed: it is moved in,
// not copied, and left null.
void JsonObjectSetValue(rapidjson::Value& object, const String& key, rapidjson::Value&& value);

// The value of the first member named key. A miss yields one shared null value (set back to null at
// every miss): read it, never change it.
rapidjson::Value& JsonGetMember(rapidjson::Value& object, const String& key);
bool JsonHasMember(rapidjson::Value& object, const String& key);
// The text of a string value, up to its first NUL; "" for any value that is not a string (an absent
// member, read through JsonGetMember, among them).
String JsonGetString(const rapidjson::Value& value);
