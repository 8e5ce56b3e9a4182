/*
 * Checks the conversion between reflected objects and JSON in both directions, together with the
 * warnings logged for values a field cannot take. Sample carries the properties under test;
 * Written and ReadMember pass a single one of them through the serialiser, while other tests
 * convert whole objects. Sprites go by name through a fake loader that the fixture installs in a
 * table shared by the tests, so it has to be put back afterwards. The registration block at the
 * end supplies the names and the property order that the expected texts rely on. Tests that look
 * at the log create the Debug instance first and destroy it when done.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include <rttr/registration>

#include "core/Color.h"
#include "core/Debug.h"
#include "core/Json.h"
#include "core/Serializer.h"
#include "core/Vector2.h"
#include "engine/runtime/Sprite.h"

namespace SerializerTests
{
using OrvelEngine::Color;
using OrvelEngine::Sprite;
using OrvelEngine::Vector2;

enum class Mode
{
    Idle,
    Running,
    // Deliberately absent from the registration, so there is no name to write for it.
    Unnamed
};

// One property of every kind the serialiser maps, with values a fresh object can be told apart by.
class Sample : public System::Object
{
    RTTR_ENABLE(System::Object)

public:
    float ratio = 0.5f;
    int count = 7;
    bool flag = false;
    String label = "start";
    Mode mode = Mode::Idle;
    Vector2 position = Vector2(1.0f, 2.0f);
    Color tint = Color(0.0f, 0.0f, 0.0f, 1.0f);
    unsigned int mask = 3;
    int quad[4] = {1, 2, 3, 4};
    std::vector<int> numbers;
    std::vector<std::vector<int>> grid;
    std::map<String, int> scores;
    std::set<int> ids;
    stde::shared_ptr<Sprite> sprite;

    // Reached only through its getter and setter; the setter counts its calls.
    const Vector2& offset() const { return offsetValue; }
    void SetOffset(const Vector2& value)
    {
        offsetValue = value;
        ++offsetSets;
    }
    Vector2 offsetValue = Vector2(10.0f, 20.0f);
    int offsetSets = 0;
};

// A class with no properties of its own: written as the properties of its base.
class Bare : public System::Object
{
    RTTR_ENABLE(System::Object)
};

class Derived : public Sample
{
    RTTR_ENABLE(Sample)

public:
    int extra = 5;
};

String Text(const rapidjson::Value& value)
{
    return JsonToString(value);
}

// The written form of one property of the object.
String Written(Sample& sample, const char* property)
{
    const rttr::property info = rttr::type::get<Sample>().get_property(property);
    return Text(Serializer::VariantToJson(info.get_value(sample)));
}

// Reads the text as the value of one member named after the property.
void ReadMember(Sample& sample, const char* property, const String& valueText)
{
    // The value text is pasted in as it stands, so a JSON string must bring its own quotes: 12
    // gives {"count": 12}, while "\"12\"" gives {"count": "12"}.
    const rapidjson::Document json = JsonParse("{\"" + String(property) + "\": " + valueText + "}");
    Serializer::FromJson(sample, json);
}

// Every sprite the fake loader made, by name: the same name gives the same object.
std::map<String, stde::shared_ptr<Sprite>>& LoadedSprites()
{
    // Entries stay for the whole run, so a sprite keeps its address and tests can compare
    // pointers.
    static std::map<String, stde::shared_ptr<Sprite>> sprites;
    return sprites;
}

stde::shared_ptr<Sprite> LoadSprite(const String& name)
{
    // Plays the part of a resource that fails to load; it returns before the map is touched, so no
    // entry is made.
    if (name == "missing")
        return stde::shared_ptr<Sprite>();
    // For a new name the lookup inserts an empty pointer, and the reference lets the assignment
    // below fill that same entry.
    stde::shared_ptr<Sprite>& sprite = LoadedSprites()[name];
    if (sprite == nullptr)
        sprite = stde::shared_ptr<Sprite>(new Sprite(name));
    return sprite;
}

// Installs the fake sprite loader for one test and puts back whatever was installed before.
class SerializerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must be read before the fake loader goes in, or TearDown would put the fake back instead
        // of the earlier access.
        previous = Serializer::GetResourceAccess("Sprite");
        Serializer::SetResourceLoader<Sprite>("Sprite", &LoadSprite);
    }
    // Also undoes what a test body does to the "Sprite" entry, as when
    // LeavesResourcesAloneWithoutALoader clears it.
    void TearDown() override { Serializer::SetResourceAccess("Sprite", previous); }

    Serializer::ResourceAccess previous;
};

TEST_F(SerializerTest, WritesEachKindOfValue)
{
    Sample sample;
    // 0.1 has no exact float, and widening the float to a double shows the difference: the
    // expected text is 0.10000000149011612, not 0.1.
    sample.ratio = 0.1f;
    sample.count = -12;
    sample.flag = true;
    sample.label = "a \"quoted\" name";
    sample.mode = Mode::Running;
    sample.position = Vector2(2.0f, -0.5f);
    // Above the largest int, so a detour through a signed 32-bit number would come out as
    // -294967296.
    sample.mask = 4000000000u;
    sample.numbers = {5, 6};
    sample.grid = {{1}, {}, {2, 3}};
    sample.sprite = LoadSprite("ui/hero");

    struct Case
    {
        const char* property;
        const char* written;
    };
    // The texts are the indented form with two blanks per level. Floats with a whole value keep
    // their ".0", and an empty inner array stays on one line as [].
    const Case cases[] = {
        {"ratio", "0.10000000149011612"},
        {"count", "-12"},
        {"flag", "true"},
        {"label", "\"a \\\"quoted\\\" name\""},
        {"mode", "\"Running\""},
        {"position", "{\n  \"x\": 2.0,\n  \"y\": -0.5\n}"},
        {"tint", "{\n  \"r\": 0.0,\n  \"g\": 0.0,\n  \"b\": 0.0,\n  \"a\": 1.0\n}"},
        {"mask", "4000000000"},
        {"quad", "[\n  1,\n  2,\n  3,\n  4\n]"},
        {"numbers", "[\n  5,\n  6\n]"},
        {"grid", "[\n  [\n    1\n  ],\n  [],\n  [\n    2,\n    3\n  ]\n]"},
        {"sprite", "\"ui/hero\""},
        {"offset", "{\n  \"x\": 10.0,\n  \"y\": 20.0\n}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(sample, c.property), c.written) << c.property;
}

TEST_F(SerializerTest, WritesEmptyPointersAsNullAndUnnamedValuesAsEmptyText)
{
    Sample sample;
    sample.mode = Mode::Unnamed;
    EXPECT_EQ(Written(sample, "sprite"), "null");
    EXPECT_EQ(Written(sample, "mode"), "\"\"");
}

TEST_F(SerializerTest, WritesEveryPropertyInRegistryOrderBasesFirst)
{
    Derived derived;
    // Passed as a Sample on purpose: "extra" must still appear, so the properties have to come
    // from the object's real class and not from the type of the reference.
    const rapidjson::Value json = Serializer::ToJson(static_cast<Sample&>(derived));
    std::vector<String> keys;
    for (const auto& member : json.GetObject())
        keys.push_back(member.name.GetString());
    // Follows the order of the property calls in the registration block, with the one property of
    // Derived after those of its base.
    const std::vector<String> expected = {"ratio", "count", "flag",  "label", "mode", "position", "tint", "mask",
                                          "quad",  "numbers", "grid", "scores", "ids", "sprite", "offset", "extra"};
    EXPECT_EQ(keys, expected);
    Bare bare;
    EXPECT_EQ(Text(Serializer::ToJson(bare)), "{}");
}

TEST_F(SerializerTest, ReadsPlainValuesThroughTheRegistryConversions)
{
    struct Case
    {
        const char* property;
        const char* json;
        const char* afterwards; // the property as written after the read
        bool reported;          // the read of a file reports the member as one the field cannot take
    };
    // Where a value is refused, the third column repeats the default of Sample. The int limits
    // differ by how the number is written: -2147483648 is accepted as an integer, but
    // -2147483648.0 is refused as a fraction number, and 2147483647.5 is refused although cutting
    // it would fit. 1e39 is beyond the range of a float. A null leaves the int unchanged as well,
    // but is not reported.
    const Case cases[] = {
        // int: integers and bools convert, numbers with a fraction drop it within +-2147483647
        {"count", "2", "2", false},
        {"count", "2.7", "2", false},
        {"count", "-2.7", "-2", false},
        {"count", "true", "1", false},
        {"count", "2147483647.0", "2147483647", false},
        {"count", "2147483647.5", "7", true},
        {"count", "-2147483648.0", "7", true},
        {"count", "-2147483648", "-2147483648", false},
        {"count", "3000000000", "7", true},
        {"count", "\"12\"", "7", true},
        {"count", "null", "7", false},
        {"count", "[1]", "7", true},
        // float
        {"ratio", "2", "2.0", false},
        {"ratio", "0.25", "0.25", false},
        {"ratio", "false", "0.0", false},
        {"ratio", "1e39", "0.5", true},
        {"ratio", "\"1\"", "0.5", true},
        // bool: any non-zero number is true
        {"flag", "1", "true", false},
        {"flag", "-3", "true", false},
        {"flag", "0.5", "true", false},
        {"flag", "\"true\"", "false", true},
        // String: from strings only
        {"label", "\"next\"", "\"next\"", false},
        {"label", "12", "\"start\"", true},
        {"label", "true", "\"start\"", true},
        // unsigned: non-negative integers that fit
        {"mask", "9", "9", false},
        {"mask", "4294967295", "4294967295", false},
        {"mask", "-1", "3", true},
        {"mask", "{}", "3", true},
        // enumerations by registered name only
        {"mode", "\"Running\"", "\"Running\"", false},
        {"mode", "\"running\"", "\"Idle\"", true},
        {"mode", "1", "\"Idle\"", true},
    };
    // Needed before the loop, because the log is read through Debug::instance.
    OrvelEngine::Debug::Instantiate();
    for (const Case& c : cases)
    {
        Sample sample;
        {
            // Lives only for this one read; its block ends before the log is examined.
            const Serializer::FileReport report("sample.prefab");
            ReadMember(sample, c.property, c.json);
        }
        EXPECT_EQ(Written(sample, c.property), c.afterwards) << c.property << " from " << c.json;
        String& log = OrvelEngine::Debug::instance->logText;
        // rfind with position 0 can match only at the very start, so this asks whether the log
        // begins with the warning: 0 if it does, npos if it does not, as with an empty log.
        EXPECT_EQ(log.rfind("WARNING__ : sample.prefab: the field SerializerTestSample." + String(c.property) + " is ", 0),
                  c.reported ? 0 : String::npos)
            << c.property << " from " << c.json << ": " << log;
        // The log is shared by all rows. Text left from one row would sit at the start and hide
        // the warning of the next.
        log.clear();
    }
    OrvelEngine::Debug::Destroy();
}

// One warning per file and field, naming what the field reads; without a file being read, none.
TEST_F(SerializerTest, AFileReportWarnsOncePerFieldWithTheExpectedKind)
{
    OrvelEngine::Debug::Instantiate();
    Sample sample;
    // Each member has the wrong kind for its field. "count" stands last here but comes second in
    // the expected log, because warnings follow the order of the properties, not that of the JSON.
    const char* const json = R"({"ratio": "fast", "label": 3, "sprite": {"name": "x"}, "mode": 1, "numbers": 5,
                                "position": [1, 2], "count": "a text much longer than the forty characters shown"})";
    // No FileReport exists yet, so the same bad values must pass without a word.
    Serializer::FromJson(sample, JsonParse(json));
    EXPECT_EQ(OrvelEngine::Debug::instance->logText, "");
    {
        const Serializer::FileReport report("assets/guns/gun.prefab");
        Serializer::FromJson(sample, JsonParse(json));
        // The second read under the same report meets the same seven bad fields and must add
        // nothing to the log.
        Serializer::FromJson(sample, JsonParse(json));
    }
    const String prefix = "WARNING__ : assets/guns/gun.prefab: the field SerializerTestSample.";
    // The long text is cut after 40 characters, which falls inside "characters", and "..." is
    // added. Arrays and objects are named by kind instead of being printed. The type names are the
    // registered ones, not the C++ ones.
    EXPECT_EQ(OrvelEngine::Debug::instance->logText,
              prefix + "ratio is \"fast\": expected a number; it keeps its value\n" +
              prefix + "count is \"a text much longer than the forty charac...\": expected a whole number; it keeps its value\n" +
              prefix + "label is 3: expected a text; it keeps its value\n" +
              prefix + "mode is 1: expected the name of a SerializerTestMode value; it keeps its value\n" +
              prefix + "position is an array: expected an object; it keeps its value\n" +
              prefix + "numbers is 5: expected an array; it keeps its value\n" +
              prefix + "sprite is an object: expected the name of a Sprite or null; it keeps its value\n");
    EXPECT_EQ(Written(sample, "ratio"), "0.5");
    OrvelEngine::Debug::Destroy();
}

TEST_F(SerializerTest, ReadsMatchingMembersOnlyByExactName)
{
    Sample sample;
    // "Count" differs in case and "count " by a trailing blank, so neither may reach the field.
    // "flag" comes after them to show that unmatched members do not stop the read.
    const rapidjson::Document json = JsonParse("{\"Count\": 1, \"count \": 2, \"unknown\": 3, \"flag\": true}");
    Serializer::FromJson(sample, json);
    EXPECT_EQ(sample.count, 7);
    EXPECT_TRUE(sample.flag);

    // The object with a matching member sits inside an array; a root that is not an object is
    // ignored as a whole.
    const rapidjson::Document notAnObject = JsonParse("[{\"count\": 1}]");
    Serializer::FromJson(sample, notAnObject);
    EXPECT_EQ(sample.count, 7);
}

TEST_F(SerializerTest, ReadsTheFirstMemberOfANameWhereverTheMembersStand)
{
    // Members in the properties' order, in another order, and with a name given twice.
    struct Case
    {
        const char* json;
        int count;
        float ratio;
    };
    // In the last row both names are repeated and out of order: ratio takes 0.5 and not 1.5, count
    // takes 5 and not 6.
    const Case cases[] = {
        {"{\"ratio\": 0.25, \"count\": 1, \"flag\": true}", 1, 0.25f},
        {"{\"flag\": true, \"count\": 2, \"ratio\": 0.75}", 2, 0.75f},
        {"{\"count\": 3, \"flag\": true, \"count\": 4, \"ratio\": 0.125}", 3, 0.125f},
        {"{\"flag\": true, \"ratio\": 0.5, \"count\": 5, \"ratio\": 1.5, \"count\": 6}", 5, 0.5f},
    };
    for (const Case& c : cases)
    {
        Sample sample;
        const rapidjson::Document json = JsonParse(c.json);
        Serializer::FromJson(sample, json);
        EXPECT_EQ(sample.count, c.count) << c.json;
        EXPECT_EQ(sample.ratio, c.ratio) << c.json;
        EXPECT_TRUE(sample.flag) << c.json;
    }
}

TEST_F(SerializerTest, ReadsNestedValuesIntoACopyStoredBackThroughTheSetter)
{
    Sample sample;
    // The copy starts from the current offset, so x keeps its 10 while y becomes 5 and the unknown
    // z is dropped. The setter runs once for the whole object, not once per member.
    ReadMember(sample, "offset", "{\"y\": 5, \"z\": 9}");
    EXPECT_EQ(sample.offsetSets, 1);
    EXPECT_EQ(sample.offsetValue.x, 10.0f);
    EXPECT_EQ(sample.offsetValue.y, 5.0f);

    // A member that does not fit is skipped alone: r stays 0, and a is still read.
    ReadMember(sample, "tint", "{\"a\": 0.25, \"r\": \"red\"}");
    EXPECT_EQ(sample.tint.r, 0.0f);
    EXPECT_EQ(sample.tint.a, 0.25f);

    // Nothing could be read into the copy, so it must not be stored back either; the count stays
    // at 1.
    ReadMember(sample, "offset", "7"); // no conversion from a number to a vector
    EXPECT_EQ(sample.offsetSets, 1);
}

TEST_F(SerializerTest, ReadsSequencesResizedToTheArray)
{
    Sample sample;
    sample.numbers = {9, 9, 9};
    // The vector grows from three elements to four, and each is then read over what is there: 4
    // replaces a 9, "x" leaves the second 9, 6.5 is cut to 6, and 8 fills the new place.
    ReadMember(sample, "numbers", "[4, \"x\", 6.5, 8]");
    EXPECT_EQ(sample.numbers, (std::vector<int>{4, 9, 6, 8})); // "x" leaves the old element
    // The elements go through the same conversions as plain properties, so true becomes 1.
    ReadMember(sample, "numbers", "[1, 2, 3, 4, 5, true]");
    EXPECT_EQ(sample.numbers, (std::vector<int>{1, 2, 3, 4, 5, 1}));
    ReadMember(sample, "numbers", "[]");
    EXPECT_TRUE(sample.numbers.empty());

    ReadMember(sample, "grid", "[[1, 2], [], [3]]");
    EXPECT_EQ(sample.grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));

    // A fixed array keeps its length: extra elements are ignored, missing ones keep their values.
    ReadMember(sample, "quad", "[7, 8, 9, 10, 11]");
    EXPECT_EQ(std::vector<int>(sample.quad, sample.quad + 4), (std::vector<int>{7, 8, 9, 10}));
    ReadMember(sample, "quad", "[0]");
    EXPECT_EQ(std::vector<int>(sample.quad, sample.quad + 4), (std::vector<int>{0, 8, 9, 10}));
    // An object is no sequence, so the elements stay as the previous read left them.
    ReadMember(sample, "quad", "{}");
    EXPECT_EQ(sample.quad[1], 8);

    // The opposite mismatch: an array offered to a plain int is ignored and not taken for its
    // first element.
    ReadMember(sample, "count", "[1, 2]");
    EXPECT_EQ(sample.count, 7);
}

TEST_F(SerializerTest, ReadsAssociativeContainersAddingToWhatIsThere)
{
    Sample sample;
    sample.scores = {{"kept", 1}};
    // Only "a" is added. "kept" exists already and holds on to its 1 instead of taking 5. The
    // other four are skipped: "b" has no value, the key 3 is no string, "x" is no int, and "bare"
    // is no key and value object.
    ReadMember(sample, "scores",
               "[{\"key\": \"a\", \"value\": 2}, {\"key\": \"kept\", \"value\": 5}, {\"key\": \"b\"},"
               " {\"key\": 3, \"value\": 4}, {\"key\": \"c\", \"value\": \"x\"}, \"bare\"]");
    EXPECT_EQ(sample.scores, (std::map<String, int>{{"a", 2}, {"kept", 1}}));

    sample.ids = {1};
    // 2.0 converts to the 2 already inserted, "3" is refused as text, and 1 was there before, so
    // only 2 and 4 are new.
    ReadMember(sample, "ids", "[2, 2.0, \"3\", 1, 4]");
    EXPECT_EQ(sample.ids, (std::set<int>{1, 2, 4}));
}

TEST_F(SerializerTest, ReadsResourcesByNameThroughTheLoader)
{
    Sample sample;
    ReadMember(sample, "sprite", "\"ui/hero\"");
    ASSERT_NE(sample.sprite, nullptr);
    // The fake loader returns one object per name, so equal pointers show that the sprite came
    // from it and was not built anew.
    EXPECT_EQ(sample.sprite, LoadSprite("ui/hero"));
    const stde::shared_ptr<Sprite> first = sample.sprite;
    ReadMember(sample, "sprite", "\"ui/hero\"");
    EXPECT_EQ(sample.sprite, first);

    // A value of the wrong kind keeps the old sprite, while null empties the pointer.
    ReadMember(sample, "sprite", "3");
    EXPECT_EQ(sample.sprite, first);
    ReadMember(sample, "sprite", "null");
    EXPECT_EQ(sample.sprite, nullptr);

    // Set again because the null read emptied it; otherwise the next check would pass without
    // proving anything.
    sample.sprite = first;
    // A name the loader cannot supply empties the pointer; the old sprite does not survive a
    // failed load.
    ReadMember(sample, "sprite", "\"missing\"");
    EXPECT_EQ(sample.sprite, nullptr);
}

TEST_F(SerializerTest, LeavesResourcesAloneWithoutALoader)
{
    // An empty access means that no loader is installed for sprites. Then even null, which
    // otherwise empties the pointer, changes nothing.
    Serializer::SetResourceAccess("Sprite", Serializer::ResourceAccess());
    Sample sample;
    sample.sprite = LoadSprite("ui/hero");
    ReadMember(sample, "sprite", "null");
    EXPECT_EQ(sample.sprite, LoadSprite("ui/hero"));
}

TEST_F(SerializerTest, WhatItWritesReadsBackEqual)
{
    Sample original;
    original.ratio = 0.1f;
    original.count = -2147483647;
    original.flag = true;
    // The line break has to be escaped in the JSON text and turned back when read.
    original.label = "line\nbreak";
    original.mode = Mode::Running;
    // The small y would be lost if floats were written with a fixed, short number of decimals.
    original.position = Vector2(-3.25f, 1e-7f);
    original.tint = Color(0.2f, 0.4f, 0.6f, 0.8f);
    original.mask = 4294967295u;
    original.quad[0] = -1;
    original.quad[3] = 40;
    original.numbers = {3, 1, 2};
    original.grid = {{4, 5}, {6}};
    original.sprite = LoadSprite("ui/hero");
    original.SetOffset(Vector2(0.3f, 0.7f));

    // Through text, as files go.
    const String text = JsonToString(Serializer::ToJson(original));
    // Starts from the defaults, so whatever differs from them afterwards must have come out of the
    // text.
    Sample copy;
    const rapidjson::Document json = JsonParse(text);
    Serializer::FromJson(copy, json);

    // Comparing the texts covers every registered property at once; the checks below compare
    // chosen fields directly, so that a loss occurring equally in both writes would still be
    // noticed.
    EXPECT_EQ(JsonToString(Serializer::ToJson(copy)), text);
    EXPECT_EQ(copy.ratio, original.ratio);
    EXPECT_EQ(copy.position.y, original.position.y);
    EXPECT_EQ(copy.tint.g, original.tint.g);
    EXPECT_EQ(copy.mask, original.mask);
    EXPECT_EQ(std::vector<int>(copy.quad, copy.quad + 4), std::vector<int>(original.quad, original.quad + 4));
    EXPECT_EQ(copy.sprite, original.sprite);
    EXPECT_EQ(copy.offsetValue.x, 0.3f);
}

TEST(SerializerJsonToVariant, ChoosesTheNarrowestNumberTypeInOrder)
{
    struct Case
    {
        const char* json;
        rttr::type type;
    };
    // Whole numbers try int, uint32_t, int64_t and uint64_t in turn, and double comes last. The
    // rows stand on the edges: 2147483648 is one above the largest int, 4294967296 one above the
    // largest uint32_t, 9223372036854775808 one above the largest int64_t, and
    // 18446744073709551616 is 2^64, which fits none of them. A decimal point or an exponent gives
    // double at once, so 1.0 and 1e2 are not ints.
    const Case cases[] = {
        {"1", rttr::type::get<int>()},
        {"-2147483648", rttr::type::get<int>()},
        {"1.0", rttr::type::get<double>()},
        {"1e2", rttr::type::get<double>()},
        {"2147483648", rttr::type::get<uint32_t>()},
        {"4294967296", rttr::type::get<int64_t>()},
        {"-2147483649", rttr::type::get<int64_t>()},
        {"9223372036854775808", rttr::type::get<uint64_t>()},
        {"18446744073709551616", rttr::type::get<double>()},
        {"true", rttr::type::get<bool>()},
        {"\"7\"", rttr::type::get<String>()},
    };
    for (const Case& c : cases)
    {
        const rapidjson::Document json = JsonParse("[" + String(c.json) + "]");
        EXPECT_EQ(Serializer::JsonToVariant(json[0]).get_type(), c.type) << c.json;
    }
    // These have no single value to hold, so the result is an invalid variant; even an empty
    // object or array is not turned into a container.
    for (const char* empty : {"null", "{}", "[]"})
    {
        const rapidjson::Document json = JsonParse("[" + String(empty) + "]");
        EXPECT_FALSE(Serializer::JsonToVariant(json[0]).is_valid()) << empty;
    }
}
} // namespace SerializerTests

// The order of the property calls is part of what is tested: the written keys and the logged
// warnings both follow it, so a new property must also be entered at the same place in the
// expected key list. Derived names only its own property, since those of Sample come through its
// declared base.
RTTR_REGISTRATION
{
    using namespace SerializerTests;
    rttr::registration::enumeration<Mode>("SerializerTestMode")(rttr::value("Idle", Mode::Idle),
                                                                 rttr::value("Running", Mode::Running));
    rttr::registration::class_<Sample>("SerializerTestSample")
        .property("ratio", &Sample::ratio)
        .property("count", &Sample::count)
        .property("flag", &Sample::flag)
        .property("label", &Sample::label)
        .property("mode", &Sample::mode)
        .property("position", &Sample::position)
        .property("tint", &Sample::tint)
        .property("mask", &Sample::mask)
        .property("quad", &Sample::quad)
        .property("numbers", &Sample::numbers)
        .property("grid", &Sample::grid)
        .property("scores", &Sample::scores)
        .property("ids", &Sample::ids)
        .property("sprite", &Sample::sprite)
        .property("offset", &Sample::offset, &Sample::SetOffset);
    rttr::registration::class_<Bare>("SerializerTestBare");
    rttr::registration::class_<Derived>("SerializerTestDerived").property("extra", &Derived::extra);
}
