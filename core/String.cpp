#include "core/String.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

// Built before every ordinary static of the program (whatever the link order of the units), since
// the registrations and pools that run before main copy it.
const String String::Empty __attribute__((init_priority(101)));

// Not built from Empty, so that it is safe in any static initialiser too.
String::String(char c) : std::string(1, c) {}

namespace
{
// Split's rule for both result kinds: walk the occurrences without overlap, keep the non-empty
// pieces, and stop once nothing follows the last delimiter.
template <class Append>
void SplitInto(const String& text, const String& delimiter, Append append)
{
    if (delimiter.empty())
    {
        if (!text.empty())
            append(text);
        return;
    }
    size_t position = 0;
    while (true)
    {
        const size_t occurrence = text.find(delimiter, position);
        const size_t end = occurrence == std::string::npos ? text.size() : occurrence;
        if (end > position)
            append(String(text.substr(position, end - position)));
        if (occurrence == std::string::npos)
            return;
        position = occurrence + delimiter.size();
        if (position >= text.size())
            return;
    }
}
} // namespace

System::Collections::Generic::List<String> String::Split(const String& delimiter) const
{
    System::Collections::Generic::List<String> pieces;
    SplitInto(*this, delimiter, [&pieces](const String& piece) { pieces.Add(piece); });
    return pieces;
}

System::Collections::Generic::LinkedList<String> String::SplitLinked(const String& delimiter) const
{
    System::Collections::Generic::LinkedList<String> pieces;
    SplitInto(*this, delimiter, [&pieces](const String& piece) { pieces.AddLast(piece); });
    return pieces;
}

void String::ReplaceAll(const String& find, const String& replacement)
{
    if (find.empty())
        return;
    // One pass into a second text, so the source is copied once however many occurrences it has.
    std::string result;
    result.reserve(size());
    size_t position = 0;
    while (true)
    {
        const size_t occurrence = std::string::find(find, position);
        if (occurrence == std::string::npos)
            break;
        result.append(*this, position, occurrence - position);
        result.append(replacement);
        position = occurrence + find.size();
    }
    result.append(*this, position, std::string::npos);
    std::string::operator=(std::move(result));
}

bool String::StartsWith(const String& prefix) const
{
    // compare() takes at most size() characters, so a longer prefix never matches.
    return compare(0, prefix.size(), prefix) == 0;
}

bool String::EndsWith(const String& suffix) const
{
    if (suffix.size() > size())
        return false;
    return compare(size() - suffix.size(), suffix.size(), suffix) == 0;
}

String String::RemovePrefix(const String& prefix) const
{
    String copy(*this);
    if (StartsWith(prefix))
        copy.erase(0, prefix.size());
    return copy;
}

bool String::Contains(const String& text, bool caseSensitive) const
{
    if (caseSensitive)
        return std::string::find(text) != std::string::npos;
    String upperSelf(*this);
    String upperText(text);
    for (char& c : upperSelf)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : upperText)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upperSelf.find(upperText) != std::string::npos;
}

bool String::TryParseInt(int& out) const
{
    if (empty())
        return false;
    // strtol would skip leading blanks by itself, so the first character is checked first.
    const unsigned char first = static_cast<unsigned char>(front());
    if (!std::isdigit(first) && first != '-' && first != '+')
        return false;

    const char* begin = c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // The whole text, up to its length (an embedded NUL is left over too), must be the number.
    if (end == begin || end != begin + size())
        return false;
    // strtoll clamps at 64 bits and reports ERANGE; either way the int limits are what we keep.
    if (value > INT_MAX)
        out = INT_MAX;
    else if (value < INT_MIN)
        out = INT_MIN;
    else
        out = static_cast<int>(value);
    return true;
}
