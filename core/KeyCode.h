#pragma once

namespace OrvelEngine
{
// The keys and mouse buttons the engine's input knows, in the engine's own numbering (not the
// platform's virtual-key codes). Files that refer to keys store them by their registered names,
// which are these enumerator names exactly (note "SemiColon", "BackSlash" and "BackQuote"); the
// numbers are what the input sets hold and hash (four bytes).
enum class KeyCode : int
{
    MouseLeft = 0, MouseRight = 1, MouseMiddle = 2,
    Back = 3, Tab = 4, Return = 5,
    LeftShift = 6, RightShift = 7, LeftControl = 8, RightControl = 9, LeftAlternate = 10, RightAlternate = 11,
    PrintScreen = 12, ScrollLock = 13, Pause = 14, CapsLock = 15, Escape = 16, Space = 17,
    PageUp = 18, PageDown = 19, End = 20, Home = 21, Left = 22, Up = 23, Right = 24, Down = 25, Insert = 26,
    Delete = 27,
    Num0 = 28, Num1 = 29, Num2 = 30, Num3 = 31, Num4 = 32, Num5 = 33, Num6 = 34, Num7 = 35, Num8 = 36,
    Num9 = 37,
    A = 38, B = 39, C = 40, D = 41, E = 42, F = 43, G = 44, H = 45, I = 46, J = 47, K = 48, L = 49, M = 50,
    N = 51, O = 52, P = 53, Q = 54, R = 55, S = 56, T = 57, U = 58, V = 59, W = 60, X = 61, Y = 62, Z = 63,
    NumPad0 = 64, NumPad1 = 65, NumPad2 = 66, NumPad3 = 67, NumPad4 = 68, NumPad5 = 69, NumPad6 = 70,
    NumPad7 = 71, NumPad8 = 72, NumPad9 = 73,
    NumPadMultiply = 74, NumPadPlus = 75, NumPadMinus = 76, NumPadPeriod = 77, NumPadDivide = 78, NumLock = 79,
    F1 = 80, F2 = 81, F3 = 82, F4 = 83, F5 = 84, F6 = 85, F7 = 86, F8 = 87, F9 = 88, F10 = 89, F11 = 90,
    F12 = 91,
    SemiColon = 92, Slash = 93, BackQuote = 94, LeftBracket = 95, BackSlash = 96, RightBracket = 97,
    Quote = 98, Equal = 99, Minus = 100, Period = 101, Comma = 102
};
} // namespace OrvelEngine
