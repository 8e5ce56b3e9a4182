#pragma once
#include "core/String.h"

// Whole-file text access for every data file of the engine. Paths are relative to the working directory
// unless absolute, with "/" between folder names. Texts are 8-bit; no encoding is converted. Files are
// written with line feeds, and both readers drop every carriage return, so a text written on any
// platform reads back the same.
class File
{
public:
    // True when the path names an existing file or folder.
    static bool Exists(const String& path);

    // The whole text of a readable file without carriage returns; "" when it cannot be opened (callers
    // test Exists first).
    static String ReadAllText(const String& path);

    // Reads the whole file into text, without carriage returns, and returns true; returns false and
    // leaves text unchanged when the file cannot be opened.
    static bool TryReadAllText(const String& path, String& text);

    // Creates the missing folders of the path, then makes text the whole content of the file. A failure
    // is not reported; callers that must know use TryWriteAllText.
    static void WriteAllText(const String& path, const String& text);

    // WriteAllText that returns whether the whole text reached the file.
    static bool TryWriteAllText(const String& path, const String& text);

    // Whether name, read from a data file and joined to a folder as a relative path, names something
    // inside that folder: not empty, "/" between its parts, none of them ".."; no root ("/" first, a
    // drive "C:"), no backslash and no control character (a NUL among them).
    static bool IsNameInside(const String& name);
};
