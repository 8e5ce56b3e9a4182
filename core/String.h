#pragma once
#include <string>

// The engine's text type: the standard narrow string with the engine's helpers.
class String : public std::string
{
public:
    using std::string::string;
    String() = default;
    String(const std::string& s) : std::string(s) {}
    String(std::string&& s) : std::string(std::move(s)) {}

    static const String Empty;
};
