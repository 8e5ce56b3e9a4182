#pragma once
#include <cstdio>

#include "core/Singleton.h"
#include "core/String.h"

namespace OrvelEngine
{
// The engine's log. Every entry goes to the in-memory log text, to the console when one was opened, and
// (but for system entries) to the editor's Console window while the editor exists and is enabled. All
// operations are static and act on the one instance; without it they skip the log text and the
// console, while assertions still write their error-stream text and the fatal form still throws.
//
// A run of identical warnings or errors (same level and text, one after the other) is written once,
// followed by one line "The entry above was repeated N more times" at that level.
class Debug : public Orvel::Singleton<Debug>
{
public:
    ~Debug() override;

    // Kinds of the editor Console's entries.
    static constexpr int EditorKindLog = 1;
    static constexpr int EditorKindError = 2;
    static constexpr int EditorKindWarning = 3;

    // The editor's seam: whether the editor system exists and is enabled, and where its Console takes
    // an entry. Both null until the editor connects them; either null means no hand-off.
    using EditorEnabledQuery = bool (*)();
    using EditorConsoleSink = void (*)(int kind, const String& message);

    static void Log(const String& message);
    static void LogWarning(const String& message);
    static void LogError(const String& message);
    static void LogSystem(const String& message);

    // Non-fatal assertion: reports a false condition and returns.
    static void Assert(const bool& condition, const String& message);
    // Fatal assertion, called by the caller only on failure: reports and throws the message as a String.
    [[noreturn]] static void LogAssert(const String& message);

    // Opens the console once per process when show is set; the process's standard output is the
    // console. A second open logs "Debug console already created" and leaves this log without one.
    static void CreateConsole(const bool& show);

    static void SetEditorConsole(EditorEnabledQuery enabled, EditorConsoleSink sink);

    // Every entry of the run in call order; it only grows and dies with this object.
    String logText;
    // Standard output once CreateConsole opened the console; null until then, never reset. A console
    // counts as open exactly when this is set.
    std::FILE* consoleHandle = nullptr;
};
}
