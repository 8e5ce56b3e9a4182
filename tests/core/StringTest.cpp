/*
 * Pins how String behaves at its edges: splitting, replacing, affix and substring tests, integer
 * parsing and building from one character. Most tests walk a table of inputs and expected results
 * and print the input on failure, so a broken row can be found. Split and SplitLinked run over the
 * same rows and must agree. ReplaceAll changes its text in place, while RemovePrefix hands back a
 * new value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/String.h"

namespace
{
// Copies through begin() and end(), so the results of Split and SplitLinked can be held against
// one expected vector whatever container they come in.
template <class Pieces>
std::vector<std::string> ToVector(const Pieces& pieces)
{
    return std::vector<std::string>(pieces.begin(), pieces.end());
}
} // namespace

TEST(String, SplitDropsEmptyPiecesAndNeverOverlaps)
{
    struct Case
    {
        const char* text;
        const char* delimiter;
        std::vector<std::string> pieces;
    };
    // Matches are taken from the left and the search resumes behind them: in "aaa" the first two
    // characters are the delimiter and "a" is left, while "aaaa" is two delimiters with nothing
    // between. An empty delimiter gives the whole text as one piece.
    const Case cases[] = {
        {"a//b", "/", {"a", "b"}},
        {"/a/", "/", {"a"}},
        {"", "/", {}},
        {"abc", "/", {"abc"}},
        {"///", "/", {}},
        {"xabyabz", "ab", {"x", "y", "z"}},
        {"aaa", "aa", {"a"}},
        {"aaaa", "aa", {}},
        {"assets/prefabs/door.prefab", "/", {"assets", "prefabs", "door.prefab"}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ToVector(String(c.text).Split(c.delimiter)), c.pieces) << c.text << " on " << c.delimiter;
        EXPECT_EQ(ToVector(String(c.text).SplitLinked(c.delimiter)), c.pieces) << c.text << " on " << c.delimiter;
    }
}

TEST(String, ReplaceAllNeverSearchesTheReplacement)
{
    struct Case
    {
        std::string text;
        const char* find;
        const char* replacement;
        std::string expected;
    };
    // In "aaa" the first "aa" becomes "b" and the search goes on at the last "a", giving "ba".
    // Searching the replacement again would never finish on "x" to "xx". An empty search text
    // changes nothing.
    const Case cases[] = {
        {"a\r\nb\r", "\r", "", "a\nb"},
        {"aaa", "aa", "b", "ba"},
        {"x", "x", "xx", "xx"},
        {"abcabc", "bc", "", "aa"},
        {"abc", "abcd", "z", "abc"},
        {"", "a", "b", ""},
        {"abc", "", "z", "abc"},
    };
    for (const Case& c : cases)
    {
        String text(c.text);
        text.ReplaceAll(c.find, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(String, PrefixAndSuffixTests)
{
    struct Case
    {
        const char* text;
        const char* affix;
        bool startsWith;
        bool endsWith;
    };
    const Case cases[] = {
        {"", "", true, true},
        {"abc", "", true, true},
        {"abc", "abc", true, true},
        {"ab", "abc", false, false},
        {"texture.png", "texture", true, false},
        {"texture.png", ".png", false, true},
        {"a.dds", ".DDS", false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(String(c.text).StartsWith(c.affix), c.startsWith) << c.text << " / " << c.affix;
        EXPECT_EQ(String(c.text).EndsWith(c.affix), c.endsWith) << c.text << " / " << c.affix;
    }
}

TEST(String, RemovePrefixReturnsACopyAndLeavesTheTextAlone)
{
    const String path("assets/x");
    EXPECT_EQ(path.RemovePrefix("assets/"), "x");
    EXPECT_EQ(path, "assets/x");
    EXPECT_EQ(String("x").RemovePrefix("assets/"), "x");
    // Text that holds just a part of the prefix stays whole.
    EXPECT_EQ(String("assets").RemovePrefix("assets/"), "assets");
}

TEST(String, ContainsWithAndWithoutCase)
{
    struct Case
    {
        const char* text;
        const char* part;
        bool caseSensitive;
        bool expected;
    };
    const Case cases[] = {
        {"PlayerBullet", "Bullet", true, true},
        {"PlayerBullet", "bullet", true, false},
        {"PlayerBullet", "bullet", false, true},
        {"playerbullet", "BULLET", false, true},
        {"abc", "", true, true},
        {"", "", false, true},
        {"", "a", false, false},
        {"ab", "abc", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(String(c.text).Contains(c.part, c.caseSensitive), c.expected) << c.text << " / " << c.part;
}

TEST(String, TryParseIntAcceptsOnlyAWholeDecimalNumber)
{
    struct Case
    {
        std::string text;
        bool parsed;
        int value; // meaningful when parsed; otherwise out must keep its sentinel
    };
    // Numbers out of range still count as parsed and are clamped: 2147483648 gives INT_MAX. The
    // last row passes the length 3 to keep a null character inside the text, and its literal is
    // split because "\01" would be read as one octal escape.
    const Case cases[] = {
        {"42", true, 42},
        {"-7", true, -7},
        {"+5", true, 5},
        {"007", true, 7},
        {"0", true, 0},
        {"2147483647", true, INT_MAX},
        {"2147483648", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"-2147483649", true, INT_MIN},
        {"99999999999999999999999", true, INT_MAX},
        {"-99999999999999999999999", true, INT_MIN},
        {"", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"+-5", false, 0},
        {"--5", false, 0},
        {"0x1F", false, 0},
        {"1.5", false, 0},
        {"12a", false, 0},
        {"a12", false, 0},
        {std::string("5\0" "1", 3), false, 0},
    };
    for (const Case& c : cases)
    {
        // No row expects 12345, so a failed parse that wrote to out would show.
        int out = 12345;
        EXPECT_EQ(String(c.text).TryParseInt(out), c.parsed) << '"' << c.text << '"';
        EXPECT_EQ(out, c.parsed ? c.value : 12345) << '"' << c.text << '"';
    }
}

TEST(String, OneCharacterText)
{
    const String s('x');
    EXPECT_EQ(s, "x");
    EXPECT_EQ(s.size(), 1u);
    EXPECT_TRUE(String::Empty.empty());
}
