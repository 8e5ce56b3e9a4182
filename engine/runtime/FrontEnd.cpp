/*
 * Starts the engine from a JSON settings file, runs the game loop and deletes the services at the
 * end. Initialize reads the file, checks the JSON types, fills config, checks the ranges, then
 * creates the services and sets them up; the destructor deletes them in an order of its own, which
 * is not the reverse. The helpers at the top turn a bad setting into one message with the key, its
 * value and what was expected. Registering names needs an existing front end, and Run needs a
 * completed Initialize.
 */
#include "engine/runtime/FrontEnd.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"
#include "core/Random.h"
#include "core/Serializer.h"
#include "engine/physics/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/AssetDatabase.h"
#include "engine/runtime/AudioManager.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/InterruptManager.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/UserDataStore.h"
#include "engine/runtime/Win32.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroupStack.h"
#include "engine/ui/EventSystem.h"

namespace OrvelEngine
{
namespace
{
const char* const NotInstantiated = "OrvelEngine not instantiated. Use FrontEnd::Instantiate() to instantiate OrvelEngine.";

// The observer is optional and static, so start-up and the destructor report through the same
// path.
void Tell(const char* service, bool created)
{
    if (FrontEnd::serviceObserver != nullptr)
        FrontEnd::serviceObserver(service, created);
}

// The report follows Instantiate unconditionally, so it comes even when the service already
// existed.
template <class T>
void Create(const char* service)
{
    T::Instantiate();
    Tell(service, true);
}

template <class T>
void Delete(const char* service)
{
    T::Destroy();
    Tell(service, false);
}

// The averages are buffers of one value per frame or sample, filled at start-up: this bounds the memory
// and the time a mistyped number can take.
constexpr int MaximumAverageLength = 10000;

enum class SettingKind
{
    Bool,
    Int,
    Float,
    Text,
    Vector
};

// One row of the type check: the key exactly as the settings file spells it, and the JSON type its
// value must have.
struct SettingType
{
    const char* key;
    SettingKind kind;
};

// The JSON type of every key the file may hold; an absent key keeps its default.
const SettingType SettingTypes[] = {
    {"showConsole", SettingKind::Bool},        {"gravity", SettingKind::Vector},
    {"initialScene", SettingKind::Text},       {"inGameName", SettingKind::Text},
    {"resourcesFolder", SettingKind::Text},    {"randomSeed", SettingKind::Int},
    {"extrusionRate", SettingKind::Float},     {"windowWidth", SettingKind::Int},
    {"windowHeight", SettingKind::Int},        {"fullscreen", SettingKind::Bool},
    {"showCursor", SettingKind::Bool},         {"maximumAllowedTimestep", SettingKind::Float},
    {"fixedTimestep", SettingKind::Float},     {"smoothDeltaSMA", SettingKind::Int},
    {"profilerSMA", SettingKind::Int},         {"editorMode", SettingKind::Bool},
    {"runInBackground", SettingKind::Bool},
};

// Whole numbers pass as well. The bound is tested on the double, before any narrowing: 1e39 is a
// valid JSON number but lies beyond the largest float, about 3.4e38, and is refused.
bool IsFloat(const rapidjson::Value& value)
{
    return value.IsNumber() && std::fabs(value.GetDouble()) <= std::numeric_limits<float>::max();
}

bool HasKind(const rapidjson::Value& value, SettingKind kind)
{
    switch (kind)
    {
    case SettingKind::Bool: return value.IsBool();
    // RapidJSON tells integers from doubles by their spelling, so 60 passes while 60.0 does not;
    // neither does a whole number outside the signed 32-bit range.
    case SettingKind::Int: return value.IsInt();
    case SettingKind::Float: return IsFloat(value);
    case SettingKind::Text: return value.IsString();
    case SettingKind::Vector:
        // Each HasMember test must stand before its lookup, because indexing a member that is
        // absent is an assertion failure in RapidJSON.
        return value.IsObject() && value.HasMember("x") && IsFloat(value["x"]) && value.HasMember("y") &&
               IsFloat(value["y"]);
    }
    return false;
}

// The words complete the message of CheckSettingTypes, as in: Engine setting windowWidth is "800":
// expected a whole number.
const char* KindText(SettingKind kind)
{
    switch (kind)
    {
    case SettingKind::Bool: return "true or false";
    case SettingKind::Int: return "a whole number";
    case SettingKind::Float: return "a number";
    case SettingKind::Text: return "a text";
    case SettingKind::Vector: return "an object with numbers \"x\" and \"y\"";
    }
    return "";
}

String ValueText(const rapidjson::Value& value)
{
    // One line, however the file spells it.
    String text = JsonToString(value);
    String line;
    bool space = false;
    for (char c : text)
    {
        // Each run of line breaks and spaces shrinks to one space, because only the first blank
        // after a visible character is copied. An object printed over several lines thus comes out
        // as { "x": 1 }. Runs of spaces inside a quoted text shrink too, which is fine for a
        // message.
        const bool blank = c == '\n' || c == ' ';
        if (blank && !space)
            line += ' ';
        if (!blank)
            line += c;
        space = blank;
    }
    return line;
}

// A key of the wrong JSON type would be dropped by the reader and leave a default the file never meant.
void CheckSettingTypes(const String& path, const rapidjson::Value& document)
{
    // This has to come first: FindMember below may only be called on an object.
    if (!document.IsObject())
        Debug::LogAssert("Engine settings file " + path + " is not a JSON object");
    for (const SettingType& setting : SettingTypes)
    {
        // The loop goes through the table, not the file, so a key the table does not list passes
        // without a message.
        const auto member = document.FindMember(setting.key);
        if (member != document.MemberEnd() && !HasKind(member->value, setting.kind))
            Debug::LogAssert("Engine setting " + String(setting.key) + " is " + ValueText(member->value) +
                             ": expected " + KindText(setting.kind));
    }
}

String NumberText(double value)
{
    char text[32];
    // Ten significant digits without trailing zeros, so 10000 prints as 10000. The longest result,
    // with sign, point and a three-digit exponent, has 17 characters and fits the buffer.
    std::snprintf(text, sizeof(text), "%.10g", value);
    return String(text);
}

// With strictly set, the bound itself is refused: a fixedTimestep of 0 against a least of 0 stops
// with "expected greater than 0". Without it the bound is allowed, so a windowWidth of 1 passes.
void CheckAtLeast(const char* key, double value, double least, bool strictly)
{
    if (strictly ? value > least : value >= least)
        return;
    Debug::LogAssert("Engine setting " + String(key) + " is " + NumberText(value) + ": expected " +
                     (strictly ? "greater than " : "at least ") + NumberText(least));
}

void CheckAtMost(const char* key, double value, double most)
{
    if (value > most)
        Debug::LogAssert("Engine setting " + String(key) + " is " + NumberText(value) + ": expected at most " +
                         NumberText(most));
}

// Settings the engine cannot run with: a fixed step of 0 would never end a frame's step count, a
// maximum step of 0 would make the first frame last nothing and cut every fixed step, an average over
// no frames divides by zero, and an empty window has no aspect.
void CheckSettingRanges(const EngineConfig& config)
{
    CheckAtLeast("fixedTimestep", config.fixedTimestep, 0.0f, true);
    CheckAtLeast("maximumAllowedTimestep", config.maximumAllowedTimestep, 0.0f, true);
    CheckAtLeast("smoothDeltaSMA", config.smoothDeltaSMA, 1, false);
    CheckAtMost("smoothDeltaSMA", config.smoothDeltaSMA, MaximumAverageLength);
    CheckAtMost("profilerSMA", config.profilerSMA, MaximumAverageLength);
    CheckAtLeast("windowWidth", config.windowWidth, 1, false);
    CheckAtLeast("windowHeight", config.windowHeight, 1, false);
}
} // namespace

FrontEnd::ServiceObserver FrontEnd::serviceObserver = nullptr;
// The empty braces make all three functions null. Each one is tested separately before its call,
// so an editor may leave any of them out.
FrontEnd::EditorService FrontEnd::editorService = {};

// Creates no service; until Initialize has run, the object only holds names and empty settings.
FrontEnd::FrontEnd() : config(), initialized(false), componentNames(), inGameName()
{
}

// The OpenGL context goes with the screen, ahead of the resources and most other services.
// Destructors that run later must not count on a context; FontData, for one, asks whether it still
// exists before it deletes textures.
FrontEnd::~FrontEnd()
{
    Delete<Debug>("Debug");
    Delete<Application>("Application");
    // The screen releases the OpenGL context and deletes the window layer.
    Delete<Screen>("Screen");
    if (editorService.destroy != nullptr)
    {
        editorService.destroy();
        Tell("EditorSystem", false);
    }
    Delete<Random>("Random");
    Delete<UserDataStore>("UserDataStore");
    Delete<Records>("Records");
    Delete<Resources>("Resources");
    Delete<Audio::AudioManager>("AudioManager");
    Delete<MatrixStack>("MatrixStack");
    Delete<CanvasGroupStack>("CanvasGroupStack");
    Delete<Input>("Input");
    Delete<SceneManagement::SceneManager>("SceneManager");
    Delete<Time>("Time");
    Delete<Physics>("Physics");
    Delete<EventSystems::EventSystem>("EventSystem");
    Delete<Draw>("Draw");
    Delete<FrameUpdater>("FrameUpdater");
    Delete<GameLoop>("GameLoop");
    Delete<AssetDatabase>("AssetDatabase");
    Delete<AI::NavMesh>("NavMesh");
    Delete<InterruptManager>("InterruptManager");
}

void FrontEnd::RegisterScriptNames(const ComponentFactory::Entry* names, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        instance->componentNames.Add(names[i].name);
}

void FrontEnd::RegisterEngineComponentNames()
{
    const ComponentFactory::Entry* names = ComponentFactory::EngineTypes();
    for (std::size_t i = 0; i < ComponentFactory::EngineTypeCount; ++i)
        instance->componentNames.Add(names[i].name);
}

// Apart from the debug log, no service is created until the settings have passed their checks, so
// a bad file stops start-up before a window opens.
void FrontEnd::Initialize(ScriptFactory factory, const String& settingsPath)
{
    if (instance == nullptr)
        Debug::LogAssert(NotInstantiated);
    FrontEnd& self = *instance;
    Debug::Assert(!self.initialized, "OrvelEngine already Initialized.");
    // The assertion above only reports, so this return is what keeps a second call from setting
    // everything up again.
    if (self.initialized)
        return;

    RegisterEngineComponentNames();
    // The debug log comes before the settings are read because every problem found in them is
    // reported through it.
    Create<Debug>("Debug");

    String settings;
    Debug::Assert(File::TryReadAllText(settingsPath, settings), "Can't read engine settings file: " + settingsPath);
    // An unread file leaves the text empty, which the parser rejects: start-up cannot go on without it.
    rapidjson::Document document;
    const rapidjson::ParseResult parsed = JsonTryParse(settings, document);
    if (parsed.IsError())
        Debug::LogAssert(JsonParseErrorText(settingsPath, settings, parsed));
    // The order of these three steps matters. Types are checked on the document, before the reader
    // can drop a value; ranges are checked on config, so they cover defaults too. A windowWidth of
    // "800" stops at the first check, while 0 passes it and stops at the second.
    CheckSettingTypes(settingsPath, document);
    Serializer::FromJson(self.config, document);
    CheckSettingRanges(self.config);
    const EngineConfig& config = self.config;

    Debug::CreateConsole(config.showConsole);
    self.inGameName = config.inGameName;
    // The name becomes the records file's name inside the user data folder, and must stay in it.
    if (!self.inGameName.empty() && !File::IsNameInside(self.inGameName))
    {
        Debug::LogError("Engine setting inGameName is \"" + self.inGameName +
                        "\": expected a relative name inside the user data folder (no \"..\" part, root or "
                        "backslash); the records use the default name");
        // Only the copy is cleared; config.inGameName keeps the text as read. Unlike the checks
        // above, a bad name does not stop start-up.
        self.inGameName.clear();
    }

    Create<InterruptManager>("InterruptManager");
    Create<Application>("Application");
    Application::SetRunInBackground(config.runInBackground);

    Create<Screen>("Screen");
    // Creates the window layer, the window, its OpenGL context and the shaders; subscribes the
    // screen's focus listeners after the application's.
    Plugins::Win32::Initialize(config.fullscreen, config.showCursor, config.windowWidth, config.windowHeight);
    // Win32 is not made through Create, so its report is sent by hand. The destructor sends no
    // matching one, since the window layer goes with the screen.
    Tell("Win32", true);

    if (editorService.create != nullptr)
    {
        editorService.create();
        Tell("EditorSystem", true);
    }
    Create<Random>("Random");
    Create<GameLoop>("GameLoop");
    Create<UserDataStore>("UserDataStore");
    Create<Records>("Records");
    Create<Audio::AudioManager>("AudioManager");
    Create<AssetDatabase>("AssetDatabase");
    Create<Resources>("Resources");
    Create<MatrixStack>("MatrixStack");
    Create<CanvasGroupStack>("CanvasGroupStack");
    Create<Input>("Input");
    Create<SceneManagement::SceneManager>("SceneManager");
    Create<Time>("Time");
    Create<Physics>("Physics");
    Create<EventSystems::EventSystem>("EventSystem");
    Create<Draw>("Draw");
    Create<FrameUpdater>("FrameUpdater");

    // From here on the existing services are given their settings; only NavMesh is still to be
    // created.
    Debug::LogSystem("Initializing OrvelEngine");
    Random::SetSeed(config.randomSeed);
    // The folder comes before the records' name because the records file lies inside it.
    UserDataStore::SetFolder("data");
    Records::SetName("records");
    Audio::AudioManager::instance->Initialize();
    AssetDatabase::SetScriptFactory(factory);
    Resources::SetResourcesFolder(config.resourcesFolder);
    // By now the script factory, the resources folder and the records are in place for the scene
    // to use. Gravity and the clock's settings are applied only after this load.
    SceneManagement::SceneManager::LoadInitialScene(config.initialScene);
    Time::Configure(config.maximumAllowedTimestep, config.fixedTimestep, config.smoothDeltaSMA);
    if (editorService.initialize != nullptr)
        editorService.initialize(config.editorMode, config.profilerSMA);
    Physics::SetGravityAndExtrusion(config.gravity, config.extrusionRate);
    Create<AI::NavMesh>("NavMesh");

    // Set last, so Run turns away a front end whose start-up did not get this far.
    self.initialized = true;
}

void FrontEnd::Run()
{
    if (instance == nullptr)
        Debug::LogAssert(NotInstantiated);
    Debug::Assert(instance->initialized, "OrvelEngine not initialized. Use FrontEnd::Initialize() to initialize OrvelEngine.");
    // The loop needs every service of Initialize.
    if (!instance->initialized)
        return;

    Debug::LogSystem("Running game loop");
    GameLoop::Run();
    Debug::LogSystem("Quitting game loop");
    // Saving has to happen here, after the last frame and before the destructor deletes the
    // records and the user data store.
    Records::Save();
    Debug::LogSystem("Quitting engine");
}

const String& FrontEnd::GetInGameName()
{
    // The function returns a reference, so the empty result must outlive the call; a static string
    // does.
    static const String none;
    return instance != nullptr ? instance->inGameName : none;
}
} // namespace OrvelEngine
