#include "core/Debug.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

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
    bool countsRepeats;    // a run of identical entries is written once with a count (faults only)
};

const Level LogLevel = {"LOG______ : ", 15, Debug::EditorKindLog, false};
const Level ErrorLevel = {"ERROR____ : ", 12, Debug::EditorKindError, true};
const Level WarningLevel = {"WARNING__ : ", 14, Debug::EditorKindWarning, true};
const Level SystemLevel = {"SYSTEM___ : ", 8, 0, false};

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

// A run of identical warnings or errors (same level, same text) is written once, followed by one line
// that counts the repeats: a flood of one warning costs two lines. Plain and system entries stand for
// events (a save, a scene loaded) and are written every time. The count line is kept up to date at the end of
// the log text while the run lasts; the console and the editor's Console, which cannot take a line
// back, get it when the run ends. Anything else written to the log text in between (an assertion, a
// test taking the text) ends the run.
struct RepeatRun
{
    const Level* level = nullptr; // of the run's entry; null: no run
    String message;
    std::uint64_t repeats = 0;    // entries after the first
    String tail;                  // what the log text ends with while the run lasts
};
RepeatRun run;

String RepeatText(std::uint64_t repeats)
{
    return "The entry above was repeated " + std::to_string(repeats) + (repeats == 1 ? " more time" : " more times");
}

void Show(const Level& level, const String& message)
{
    if (Debug* debug = Debug::instance; debug != nullptr && debug->consoleHandle != nullptr)
    {
        SetConsoleTextAttribute(level.consoleAttribute);
        std::cout << message << std::endl;
    }
    if (level.editorKind != 0 && editorEnabled != nullptr && editorConsole != nullptr && editorEnabled())
        editorConsole(level.editorKind, message);
}

bool EndsWith(const String& text, const String& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The run's count, shown where the count line of the log text cannot reach.
void EndRun()
{
    if (run.level != nullptr && run.repeats != 0)
        Show(*run.level, RepeatText(run.repeats));
    run.level = nullptr;
    run.repeats = 0;
}

void Write(const Level& level, const String& message)
{
    Debug* debug = Debug::instance;
    if (debug == nullptr)
    {
        Show(level, message);
        return;
    }
    String& log = debug->logText;
    if (run.level == &level && run.message == message && EndsWith(log, run.tail))
    {
        if (run.repeats != 0)
            log.erase(log.size() - run.tail.size());
        run.repeats++;
        run.tail = level.prefix + RepeatText(run.repeats) + '\n';
        log += run.tail;
        return;
    }
    EndRun();
    const String line = level.prefix + message + '\n';
    log += line;
    run.level = level.countsRepeats ? &level : nullptr;
    run.message = message;
    run.tail = line;
    Show(level, message);
}

// An object pool reports its overflow as a warning entry.
struct PoolReportConnection
{
    PoolReportConnection() { System::ObjectPoolReport = [](const String& message) { Debug::LogWarning(message); }; }
} poolReportConnection;
}

Debug::~Debug()
{
    EndRun();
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
