/*
 * Checks a JSON layer over RapidJSON by parsing short texts, changing or reading the document, and
 * comparing the printed text as a whole. JsonParse throws a const char* on failure, while
 * JsonTryParse fills a document passed to it and returns a result that JsonParseErrorText turns
 * into a message with a position. Many checks go through JsonToString, so a change in its layout
 * shows up in tests of other functions too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/Json.h"

namespace
{
// The text a parse throws, or "" when it parses.
String ParseError(const String& text)
{
    try
    {
        JsonParse(text);
    }
    catch (const char* error)
    {
        return error;
    }
    return "";
}
}

TEST(JsonParse, RefusesEveryMalformedTextWithOneError)
{
    // Comments, trailing commas, NaN and Infinity are extensions that RapidJSON has behind parse
    // flags, so these rows guard against switching one on. The last row fails because form feed is
    // not JSON whitespace.
    const char* cases[] = {
        "",
        " \t\r\n",
        "{}{}",
        "[1,]",
        "{\"a\":1,}",
        "// note\n{}",
        "{} /* note */",
        "{'a':1}",
        "[NaN]",
        "[Infinity]",
        "\"bad \\q escape\"",
        "\"raw \x01 control\"",
        "{\"a\" 1}",
        "\f{}",
    };
    for (const char* text : cases)
        EXPECT_EQ(ParseError(text), "JSON Parsing error") << "text: " << text;
}

TEST(JsonParse, AcceptsSurroundingWhitespaceAndStopsAtNul)
{
    rapidjson::Document spaced = JsonParse(" {\"a\": 1}\r\n");
    EXPECT_EQ(spaced["a"].GetInt(), 1);

    // Whatever follows a NUL is not read, not even when it would be an error.
    String withNul(std::string("[7]\0{garbage", 12));
    // The explicit length 12 is 3 for [7], 1 for the NUL and 8 for {garbage. Without it the
    // std::string would already end at the NUL.
    rapidjson::Document cut = JsonParse(withNul);
    ASSERT_TRUE(cut.IsArray());
    EXPECT_EQ(cut.Size(), 1u);
}

// The reader is iterative and the depth bounded: a million nested arrays are one clean error, with
// the place where the limit was passed.
TEST(JsonParse, RefusesNestingDeeperThanTheLimitWithoutRecursion)
{
    const auto nested = [](std::size_t depth, const char* open, const char* close) {
        std::string text;
        for (std::size_t i = 0; i < depth; i++)
            text += open;
        // The innermost object needs a value to be well formed: depth 2 gives {"a":{"a":0}}, while
        // arrays give [[]].
        if (open[0] == '{')
            text += "0";
        for (std::size_t i = 0; i < depth; i++)
            text += close;
        return String(text);
    };
    rapidjson::Document document;
    EXPECT_FALSE(JsonTryParse(nested(JsonMaxDepth, "[", "]"), document).IsError());
    EXPECT_FALSE(JsonTryParse(nested(JsonMaxDepth, "{\"a\":", "}"), document, true).IsError());
    // One level too many and a million levels fail at the same place. With one bracket per level,
    // the bracket at zero-based offset 1024 opens level 1025, and parsing stops there however long
    // the rest is.
    for (const std::size_t depth : {std::size_t(JsonMaxDepth) + 1, std::size_t(1000000)})
    {
        const String text = nested(depth, "[", "]");
        const rapidjson::ParseResult result = JsonTryParse(text, document);
        ASSERT_TRUE(result.IsError());
        EXPECT_EQ(static_cast<const std::string&>(JsonParseErrorText("deep.json", text, result)),
                  "JSON Parsing error in deep.json at line 1, offset 1024: Arrays and objects nest deeper than 1024 levels.");
        EXPECT_EQ(ParseError(text), "JSON Parsing error");
    }
    // An object level takes five characters here, so the failing offset differs from 1024 and just
    // the failure is checked.
    const rapidjson::ParseResult objects = JsonTryParse(nested(1000000, "{\"a\":", "}"), document);
    EXPECT_TRUE(objects.IsError());
}

TEST(JsonParse, KeepsMembersInTextOrderWithDuplicates)
{
    rapidjson::Document document = JsonParse("{\"b\": 1, \"a\": 2, \"b\": 3}");
    EXPECT_EQ(JsonToString(document), "{\n  \"b\": 1,\n  \"a\": 2,\n  \"b\": 3\n}");
    // A lookup by name takes the first of the duplicates, here 1 and not 3.
    EXPECT_EQ(JsonGetMember(document, "b").GetInt(), 1);
}

TEST(JsonParse, NumbersWithoutFractionAreIntegers)
{
    // A fraction or an exponent makes a double even for whole values such as 3.0 and -5e1.
    // 4294967295 is 2^32 - 1, which fits an unsigned int but not an int.
    rapidjson::Document document = JsonParse("[3, 3.0, 4294967295, -5e1]");
    EXPECT_TRUE(document[0].IsInt());
    EXPECT_TRUE(document[1].IsDouble());
    EXPECT_TRUE(document[2].IsUint());
    EXPECT_FALSE(document[2].IsInt());
    EXPECT_TRUE(document[3].IsDouble());
}

TEST(JsonParse, GlobalDocumentHoldsNull)
{
    ASSERT_TRUE(JsonGlobalDocument.IsArray());
    EXPECT_EQ(JsonToString(JsonGlobalDocument), "[\n  null\n]");
}

TEST(JsonToString, PrettyLayout)
{
    struct Case
    {
        const char* json;
        const char* expected;
    };
    // Two spaces per level, and empty containers stay on one line. In strings a slash stays bare,
    // control characters without a short escape get upper-case hex digits, and an escaped e9 comes
    // out as its two UTF-8 bytes.
    const Case cases[] = {
        {"{\"a\":1}", "{\n  \"a\": 1\n}"},
        {"{\"a\":1,\"b\":[true,null]}", "{\n  \"a\": 1,\n  \"b\": [\n    true,\n    null\n  ]\n}"},
        {"{}", "{}"},
        {"[]", "[]"},
        {"{\"o\":{},\"l\":[[]]}", "{\n  \"o\": {},\n  \"l\": [\n    []\n  ]\n}"},
        {"3", "3"},
        {"-12", "-12"},
        {"3.0", "3.0"},
        {"1e30", "1e30"},
        {"0.25", "0.25"},
        {"false", "false"},
        {"\"q\\\"b\\\\s/\\u0001\\t\\n\\r\\b\\f\\u001f\xc3\xa9\"", "\"q\\\"b\\\\s/\\u0001\\t\\n\\r\\b\\f\\u001F\xc3\xa9\""},
        {"\"\\u00e9\"", "\"\xc3\xa9\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonToString(JsonParse(c.json)), c.expected) << "json: " << c.json;
}

TEST(JsonToString, NonFiniteNumbersBecomeNullAndTheTextStaysWhole)
{
    rapidjson::Document document = JsonParse("{}");
    JsonObjectSetFloat(document, "nan", std::numeric_limits<float>::quiet_NaN());
    JsonObjectSetFloat(document, "inf", std::numeric_limits<float>::infinity());
    JsonObjectSetFloat(document, "ninf", -std::numeric_limits<float>::infinity());
    // By default a RapidJSON writer stops at a number that is not finite. This member behind the
    // three nulls shows that the output goes on.
    JsonObjectSetInt(document, "after", 1);

    String text = JsonToString(document);
    EXPECT_EQ(text, "{\n  \"nan\": null,\n  \"inf\": null,\n  \"ninf\": null,\n  \"after\": 1\n}");
    EXPECT_EQ(ParseError(text), "");
}

TEST(JsonSetters, ReplaceInPlaceOrAppendAtTheEnd)
{
    rapidjson::Document document = JsonParse("{\"n\": 1, \"m\": 2, \"n\": 3}");
    // The first n is replaced where it stands and the second keeps its 3; z is new and goes last.
    JsonObjectSetInt(document, "n", 9);
    JsonObjectSetInt(document, "z", 4);
    EXPECT_EQ(JsonToString(document), "{\n  \"n\": 9,\n  \"m\": 2,\n  \"n\": 3,\n  \"z\": 4\n}");

    // A setter may change the kind of the member's value.
    JsonObjectSetBool(document, "m", true);
    EXPECT_TRUE(JsonGetMember(document, "m").IsTrue());
}

TEST(JsonSetters, ValueOfEachSetter)
{
    rapidjson::Document document = JsonParse("{}");
    JsonObjectSetBool(document, "b", false);
    JsonObjectSetInt(document, "i", -7);
    JsonObjectSetFloat(document, "half", 0.5f);
    // 0.1f is widened to double before printing, so the float's rounding error shows in the
    // digits; 0.5f is exact.
    JsonObjectSetFloat(document, "tenth", 0.1f);
    JsonObjectSetString(document, "s", String(std::string("ab\0cd", 5)));
    EXPECT_EQ(JsonToString(document),
              "{\n  \"b\": false,\n  \"i\": -7,\n  \"half\": 0.5,\n  \"tenth\": 0.10000000149011612,\n  \"s\": \"ab\"\n}");
}

TEST(JsonSetters, KeysStopAtTheirFirstNul)
{
    rapidjson::Document document = JsonParse("{\"k\": 1}");
    String key(std::string("k\0tail", 6));
    JsonObjectSetInt(document, key, 2);
    EXPECT_EQ(JsonToString(document), "{\n  \"k\": 2\n}");
    EXPECT_TRUE(JsonHasMember(document, key));
}

TEST(JsonSetters, CopiesOutliveTheirSources)
{
    rapidjson::Document target = JsonParse("{}");
    {
        // A RapidJSON document frees its values with itself, and source and the strings end with
        // this block. target must hold copies in its own memory by then.
        rapidjson::Document source = JsonParse("{\"v\": {\"list\": [1, \"text\"]}}");
        String key = "copied";
        JsonObjectSetValue(target, key, source["v"]);
        String name = "name";
        String value = "value";
        JsonObjectSetString(target, name, value);
        // Changing the source after the call leaves the copy alone.
        source["v"]["list"][0].SetInt(5);
        key = "xxxxxx";
    }
    EXPECT_EQ(JsonToString(target),
              "{\n  \"copied\": {\n    \"list\": [\n      1,\n      \"text\"\n    ]\n  },\n  \"name\": \"value\"\n}");
}

TEST(JsonReaders, MissingMemberIsTheSharedNull)
{
    rapidjson::Document document = JsonParse("{\"a\": \"x\", \"n\": 2, \"A\": 1}");
    EXPECT_TRUE(JsonHasMember(document, "a"));
    EXPECT_FALSE(JsonHasMember(document, "b"));
    EXPECT_EQ(JsonGetMember(document, "A").GetInt(), 1);

    rapidjson::Value& miss = JsonGetMember(document, "b");
    EXPECT_TRUE(miss.IsNull());
    // A caller that wrongly changes the shared value does not spoil the next miss.
    miss.SetInt(3);
    // Another miss hands out the same object, set back to null first. Code still holding miss sees
    // that reset too, so such a reference must not be kept across lookups.
    rapidjson::Value& again = JsonGetMember(document, "c");
    EXPECT_EQ(&again, &miss);
    EXPECT_TRUE(again.IsNull());
}

TEST(JsonReaders, GetStringGivesEmptyForAnythingButAString)
{
    rapidjson::Document document = JsonParse("{\"s\": \"hello\", \"cut\": \"ab\\u0000cd\", \"n\": 2, \"o\": {}}");
    EXPECT_EQ(JsonGetString(JsonGetMember(document, "s")), "hello");
    EXPECT_EQ(JsonGetString(JsonGetMember(document, "cut")), "ab");
    EXPECT_EQ(JsonGetString(JsonGetMember(document, "n")), "");
    EXPECT_EQ(JsonGetString(JsonGetMember(document, "o")), "");
    EXPECT_EQ(JsonGetString(JsonGetMember(document, "absent")), "");
}
