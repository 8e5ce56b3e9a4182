#pragma once
#include "core/HashSet.h"
#include "core/Singleton.h"
#include "core/String.h"
#include "engine/runtime/EngineConfig.h"
#include "engine/scene/ComponentFactory.h"

namespace OrvelEngine
{
// The engine's root object. The entry point creates it, hands it the game's script names, the
// editor's service, the game's script factory and the settings file, lets it create every engine service in a fixed order, runs the game loop through it
// and finally destroys it, which destroys every service in a second fixed order. It also owns the
// engine settings and the set of every component name the program knows (the editor's
// "Add Component" list offers them).
//
// Start-up order matters: the window and its OpenGL context exist before any asset is loaded, the
// records are loaded before the first scene, and the initial scene is loaded before the clock is
// configured. Each service is created only when it does not exist yet and deleted only when it does.
//
// Initialize and Run are static so that they can tell a missing front end.
class FrontEnd : public Orvel::Singleton<FrontEnd>
{
public:
    using ScriptFactory = ComponentFactory::ScriptFactory;

    FrontEnd();
    // Deletes every service, in the shut-down order; the debug log goes first, so nothing logs after.
    ~FrontEnd() override;

    // Inserts the game's script names (count entries) into componentNames.
    static void RegisterScriptNames(const ComponentFactory::Entry* names, std::size_t count);
    // Inserts the engine's 30 component names into componentNames.
    static void RegisterEngineComponentNames();
    // Reads the settings and creates and sets up every service. A second call only reports itself.
    // Settings the engine cannot run with stop start-up with a fatal assertion naming the key.
    static void Initialize(ScriptFactory factory, const String& settingsPath);
    // Runs the game loop, then saves the records when they changed. Before Initialize it only
    // reports itself.
    static void Run();
    // The settings' in-game name, which names the records file; empty without a front end.
    static const String& GetInGameName();

    // The editor, which lies above the engine, as one of its services: made in its place in the
    // start-up order, set up after the clock with "editorMode" and "profilerSMA", deleted in its place
    // in the shut-down order. The entry point hands it over before Initialize; without it (null
    // functions) the engine runs as with the editor mode off.
    struct EditorService
    {
        void (*create)();
        void (*initialize)(const bool& editorMode, const int& profilerSMA);
        void (*destroy)();
    };
    static EditorService editorService;

    // Told of every service the front end creates (created true) or deletes (false), right after.
    // Null by default; tests follow the start-up and shut-down orders through it.
    using ServiceObserver = void (*)(const char* service, bool created);
    static ServiceObserver serviceObserver;

    EngineConfig config; // the settings read from the settings file; zero, false and empty until then
    bool initialized;    // set as the last step of Initialize
    System::Collections::Generic::HashSet<String> componentNames; // the 30 engine and 128 game names
    String inGameName;   // copy of config.inGameName, taken right after the settings are read
};
} // namespace OrvelEngine
