/*
 * Makes the core value types and the key codes known to RTTR, so that code can reach their fields
 * and enumerators by name at run time. The work is done in one function, which the registration
 * block at the end runs during static initialisation, before main. The strings given here are the
 * names by which lookups succeed, and they are independent of the C++ identifiers beside them.
 */
#include "core/CoreReflection.h"

#include <rttr/registration>

#include "core/Color.h"
#include "core/KeyCode.h"
#include "core/Vector2.h"
#include "core/Vector2Int.h"

// A field or key that has no entry here stays invisible to lookups by name, so extending one of
// these types means adding a line here too. Changing an existing string breaks whatever was stored
// or looked up under the old one, even though the code still compiles.
void RegisterCoreReflection()
{
    using namespace rttr;
    using OrvelEngine::Color;
    using OrvelEngine::KeyCode;
    using OrvelEngine::Vector2;
    using OrvelEngine::Vector2Int;

    // The properties are bound to the data members themselves, so RTTR reads and writes them
    // directly, with no setter or range check in between.
    registration::class_<Vector2>("Vector2").property("x", &Vector2::x).property("y", &Vector2::y);

    registration::class_<Vector2Int>("Vector2Int").property("x", &Vector2Int::x).property("y", &Vector2Int::y);

    // All four channels are listed, opacity included. The named constants such as Color::black are
    // static members and are not registered, so they do not show up among a colour's properties.
    registration::class_<Color>("Color")
        .property("r", &Color::r)
        .property("g", &Color::g)
        .property("b", &Color::b)
        .property("a", &Color::a);

    // Files store keys by these names, in ascending order of value.
    registration::enumeration<KeyCode>("KeyCode")(
        value("MouseLeft", KeyCode::MouseLeft), value("MouseRight", KeyCode::MouseRight),
        value("MouseMiddle", KeyCode::MouseMiddle),
        value("Back", KeyCode::Back), value("Tab", KeyCode::Tab), value("Return", KeyCode::Return),
        value("LeftShift", KeyCode::LeftShift), value("RightShift", KeyCode::RightShift),
        value("LeftControl", KeyCode::LeftControl), value("RightControl", KeyCode::RightControl),
        value("LeftAlternate", KeyCode::LeftAlternate), value("RightAlternate", KeyCode::RightAlternate),
        value("PrintScreen", KeyCode::PrintScreen), value("ScrollLock", KeyCode::ScrollLock),
        value("Pause", KeyCode::Pause), value("CapsLock", KeyCode::CapsLock), value("Escape", KeyCode::Escape),
        value("Space", KeyCode::Space),
        value("PageUp", KeyCode::PageUp), value("PageDown", KeyCode::PageDown), value("End", KeyCode::End),
        value("Home", KeyCode::Home), value("Left", KeyCode::Left), value("Up", KeyCode::Up),
        value("Right", KeyCode::Right), value("Down", KeyCode::Down), value("Insert", KeyCode::Insert),
        value("Delete", KeyCode::Delete),
        value("Num0", KeyCode::Num0), value("Num1", KeyCode::Num1), value("Num2", KeyCode::Num2),
        value("Num3", KeyCode::Num3), value("Num4", KeyCode::Num4), value("Num5", KeyCode::Num5),
        value("Num6", KeyCode::Num6), value("Num7", KeyCode::Num7), value("Num8", KeyCode::Num8),
        value("Num9", KeyCode::Num9),
        value("A", KeyCode::A), value("B", KeyCode::B), value("C", KeyCode::C), value("D", KeyCode::D),
        value("E", KeyCode::E), value("F", KeyCode::F), value("G", KeyCode::G), value("H", KeyCode::H),
        value("I", KeyCode::I), value("J", KeyCode::J), value("K", KeyCode::K), value("L", KeyCode::L),
        value("M", KeyCode::M), value("N", KeyCode::N), value("O", KeyCode::O), value("P", KeyCode::P),
        value("Q", KeyCode::Q), value("R", KeyCode::R), value("S", KeyCode::S), value("T", KeyCode::T),
        value("U", KeyCode::U), value("V", KeyCode::V), value("W", KeyCode::W), value("X", KeyCode::X),
        value("Y", KeyCode::Y), value("Z", KeyCode::Z),
        value("NumPad0", KeyCode::NumPad0), value("NumPad1", KeyCode::NumPad1),
        value("NumPad2", KeyCode::NumPad2), value("NumPad3", KeyCode::NumPad3),
        value("NumPad4", KeyCode::NumPad4), value("NumPad5", KeyCode::NumPad5),
        value("NumPad6", KeyCode::NumPad6), value("NumPad7", KeyCode::NumPad7),
        value("NumPad8", KeyCode::NumPad8), value("NumPad9", KeyCode::NumPad9),
        value("NumPadMultiply", KeyCode::NumPadMultiply), value("NumPadPlus", KeyCode::NumPadPlus),
        value("NumPadMinus", KeyCode::NumPadMinus), value("NumPadPeriod", KeyCode::NumPadPeriod),
        value("NumPadDivide", KeyCode::NumPadDivide), value("NumLock", KeyCode::NumLock),
        value("F1", KeyCode::F1), value("F2", KeyCode::F2), value("F3", KeyCode::F3), value("F4", KeyCode::F4),
        value("F5", KeyCode::F5), value("F6", KeyCode::F6), value("F7", KeyCode::F7), value("F8", KeyCode::F8),
        value("F9", KeyCode::F9), value("F10", KeyCode::F10), value("F11", KeyCode::F11),
        value("F12", KeyCode::F12),
        value("SemiColon", KeyCode::SemiColon), value("Slash", KeyCode::Slash),
        value("BackQuote", KeyCode::BackQuote), value("LeftBracket", KeyCode::LeftBracket),
        value("BackSlash", KeyCode::BackSlash), value("RightBracket", KeyCode::RightBracket),
        value("Quote", KeyCode::Quote), value("Equal", KeyCode::Equal), value("Minus", KeyCode::Minus),
        value("Period", KeyCode::Period), value("Comma", KeyCode::Comma));
}

// The macro defines a static object whose construction runs this block. Its order relative to
// static initialisers in other source files is unspecified, so those must not count on the
// registrations being there. If this code is linked from a static library, the linker takes it in
// only when something refers to a symbol in it, such as RegisterCoreReflection; otherwise the
// block never runs.
RTTR_REGISTRATION
{
    RegisterCoreReflection();
}
