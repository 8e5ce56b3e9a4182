#include "core/Debug.h"

#include <cstdlib>
#include <iostream>

#include <unistd.h>

#include "core/ObjectPool.h"

namespace OrvelEngine
{
namespace
{
// An assertion reports the location of the Debug routine that writes its text, the same for every
// failure of a form, not the caller's: the texts stay identical from build to build and caller to caller.
const char* const SourcePath = "core/Debug.cpp";
constexpr int AssertLogLine = 24;
constexpr int AssertErrorLine = 25;
constexpr int LogAssertLogLine = 44;
constexpr int LogAssertErrorLine = 45;

struct Level
{
    const char* prefix;    // 12 characters: the level word padded with '_' to 9, then " : "
    int consoleAttribute;  // console character attribute: 15 bright white, 12 bright red, 14 yellow, 8 grey
    int editorKind;        // kind of the editor Console entry; 0: never handed to the editor
};

const Level LogLevel = {"LOG______ : ", 15, Debug::EditorKindLog};
const Level ErrorLevel = {"ERROR____ : ", 12, Debug::EditorKindError};
const Level WarningLevel = {"WARNING__ : ", 14, Debug::EditorKindWarning};
const Level SystemLevel = {"SYSTEM___ : ", 8, 0};

Debug::EditorEnabledQuery editorEnabled = nullptr;
Debug::EditorConsoleSink editorConsole = nullptr;

// A process has at most one console: once opened, every later open fails, whichever Debug object asks.
bool processHasConsole = false;
bool terminalColoured = false;

void ResetTerminalColour()
{
    std::cout << "\x1b[0m" << std::flush;
}

// The console's text attribute as the terminal's colour. It is never reset between entries: what the
// console shows next keeps that colour until another entry changes it, as on a console window. A
// terminal outlives the process, though, so the colour is put back once at exit.
void SetConsoleTextAttribute(int attribute)
{
    if (!isatty(fileno(stdout)))
        return;
    const char* colour = "\x1b[97m";
    switch (attribute)
    {
    case 12: colour = "\x1b[91m"; break;
    case 14: colour = "\x1b[93m"; break;
    case 8: colour = "\x1b[90m"; break;
    default: break;
    }
    std::cout << colour;
    if (!terminalColoured)
    {
        terminalColoured = true;
        std::atexit(ResetTerminalColour);
    }
}

String AssertionText(const char* opening, int line, const String& message)
{
    return String(opening) + SourcePath + " line " + std::to_string(line) + ": " + message;
}

void Write(const Level& level, const String& message)
{
    if (Debug* debug = Debug::instance)
    {
        debug->logText += level.prefix;
        debug->logText += message;
        debug->logText += '\n';
        if (debug->consoleHandle != nullptr)
        {
            SetConsoleTextAttribute(level.consoleAttribute);
            std::cout << message << std::endl;
        }
    }
    if (level.editorKind != 0 && editorEnabled != nullptr && editorConsole != nullptr && editorEnabled())
        editorConsole(level.editorKind, message);
}

// An object pool reports its overflow as a warning entry.
struct PoolReportConnection
{
    PoolReportConnection() { System::ObjectPoolReport = [](const String& message) { Debug::LogWarning(message); }; }
} poolReportConnection;
}

void Debug::Log(const String& message)
{
    Write(LogLevel, message);
}

void Debug::LogWarning(const String& message)
{
    Write(WarningLevel, message);
}

void Debug::LogError(const String& message)
{
    Write(ErrorLevel, message);
}

void Debug::LogSystem(const String& message)
{
    Write(SystemLevel, message);
}

void Debug::Assert(const bool& condition, const String& message)
{
    if (condition)
        return;
    // No line feed: consecutive assertion texts run together on one line of the log text.
    if (instance != nullptr)
        instance->logText += AssertionText("Assertion in ", AssertLogLine, message);
    std::cerr << AssertionText("Assertion failed in ", AssertErrorLine, message) << std::endl;
}

void Debug::LogAssert(const String& message)
{
    if (instance != nullptr)
        instance->logText += AssertionText("Assertion in ", LogAssertLogLine, message);
    std::cerr << AssertionText("Assertion in ", LogAssertErrorLine, message) << std::endl;
    throw String(message);
}

void Debug::CreateConsole(const bool& show)
{
    if (instance == nullptr || !show)
        return;
    if (processHasConsole)
    {
        Log("Debug console already created");
        return;
    }
    // Standard output and error already reach the terminal, and its font is the user's, so opening the
    // console is only taking standard output as its handle.
    processHasConsole = true;
    instance->consoleHandle = stdout;
}

void Debug::SetEditorConsole(EditorEnabledQuery enabled, EditorConsoleSink sink)
{
    editorEnabled = enabled;
    editorConsole = sink;
}
}
