#pragma once
#include <string>

#include "core/LinkedList.h"
#include "core/List.h"

// The engine's text type: the standard narrow string (bytes, no notion of encoding) with the
// splitting, searching and parsing helpers that names, paths and file contents need. It adds no
// fields and no virtual operations, so a String is exactly a std::string.
class String : public std::string
{
public:
    using std::string::string;
    String() = default;
    String(const std::string& s) : std::string(s) {}
    String(std::string&& s) : std::string(std::move(s)) {}
    // A one-character text. Explicit, so that a stray integer never turns into text silently.
    explicit String(char c);

    // The pieces between occurrences of the delimiter, in order; empty pieces are dropped, so
    // "a//b" and "/a/b/" both give a and b. An empty delimiter gives the whole text as one piece.
    System::Collections::Generic::List<String> Split(const String& delimiter) const;
    // The same pieces in a linked list, for callers that consume them from the front.
    System::Collections::Generic::LinkedList<String> SplitLinked(const String& delimiter) const;

    // Replaces every occurrence of find, left to right and without overlap; the replacement is
    // never searched again. An empty find changes nothing.
    void ReplaceAll(const String& find, const String& replacement);

    bool StartsWith(const String& prefix) const;
    bool EndsWith(const String& suffix) const;
    // A copy without the prefix when the text starts with it, else an unchanged copy.
    String RemovePrefix(const String& prefix) const;

    // Whether text occurs in this string. Without case sensitivity both sides are upper-cased
    // byte by byte with the current C locale first. An empty text is contained in every string.
    bool Contains(const String& text, bool caseSensitive) const;

    // Parses the whole text as a decimal int: an optional sign, then digits, nothing else (no
    // blanks, no base prefix). Values beyond the int range clamp to its limits and still succeed.
    // On false, out is left as it was.
    bool TryParseInt(int& out) const;

    // The program-wide empty text, built before any other static of the engine.
    static const String Empty;
};
