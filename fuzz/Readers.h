#pragma once
// Every file reader of the program, each reached through the function the game or the editor reads
// that kind of file with, over an engine started the way the game starts it. The fuzz harnesses feed
// them generated inputs; the tests feed them the bad inputs kept in tests/data/bad-inputs.
//
// A reader writes its input where the engine looks for that kind of file (an asset is named "fuzz"),
// reads it, and leaves nothing behind that the next input could see: the asset cache, the log and
// the scratch JSON values are reset around every read.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <imgui.h>

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"
#include "core/JsonScratchScope.h"
#include "editor/core/Dock.h"
#include "editor/core/EditorSystem.h"
#include "editor/windows/PrefabView.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Tile.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/Font.h"
#include "engine/runtime/FontData.h"
#include "engine/runtime/FrontEnd.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/ShaderProgram.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "game/scripts/GameScriptFactory.h"
#include "platform/DdsGlFormat.h"
#include "platform/DdsTexture.h"
#include "platform/FmodOutput.h"
#include "platform/Gl.h"
#include "platform/Win32Window.h"

namespace Readers
{
// What one read made of its input.
struct Outcome
{
    bool loaded = false; // the reader made something usable of the input
    bool exact = true;   // records only: saving what was read and reading it again gave the same records
    String path;         // where the input was read from
    String log;          // the engine's log during the read
};

// The engine as the game starts it (the settings below, a headless window, the silent test output)
// in a fresh temporary folder, which is also HOME and the working folder while it lives.
class Engine
{
public:
    Engine()
    {
        previousDirectory = std::filesystem::current_path();
        if (const char* home = std::getenv("HOME"))
            previousHome = home;
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp != nullptr && temp[0] != '\0' ? temp : "/tmp") + "/km-readers-XXXXXX";
        folder = mkdtemp(pattern.data());
        std::filesystem::current_path(folder);
        setenv("HOME", folder.c_str(), 1);
        File::WriteAllText("assets/scenes/empty.scene", "{\"roots\": []}");
        File::WriteAllText(settingsPath, "{\"showConsole\": false, \"initialScene\": \"scenes/empty\", "
                                         "\"inGameName\": \"Kelvorn Movra\", \"resourcesFolder\": \"assets\", "
                                         "\"windowWidth\": 1280, \"windowHeight\": 720, \"fullscreen\": false, "
                                         "\"showCursor\": true, \"maximumAllowedTimestep\": 0.1, "
                                         "\"fixedTimestep\": 0.02, \"smoothDeltaSMA\": 60, \"profilerSMA\": 60, "
                                         "\"editorMode\": false, \"runInBackground\": true}");
        Platform::Window::SetHeadless(true);
        FMOD::SelectOutput(FMOD::OutputKind::Test);
        Start(settingsPath);
    }

    ~Engine()
    {
        OrvelEngine::FrontEnd::Destroy();
        Platform::Window::SetHeadless(false);
        std::filesystem::current_path(previousDirectory);
        if (previousHome.empty())
            unsetenv("HOME");
        else
            setenv("HOME", previousHome.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // A new front end started with the settings file at path; a fatal assertion (thrown as a String)
    // leaves the front end as start-up left it.
    static void Start(const String& path)
    {
        OrvelEngine::FrontEnd::Destroy();
        OrvelEngine::FrontEnd::Instantiate();
        OrvelEngine::FrontEnd::editorService = OrvelEditor::EditorSystem::Service();
        OrvelEngine::FrontEnd::Initialize(&CreateGameScript, path);
    }

    // The engine started again with its own settings.
    static void Restart() { Start(settingsPath); }

    static constexpr const char* settingsPath = "orvelengine.config";

private:
    std::string folder;
    std::filesystem::path previousDirectory;
    std::string previousHome;
};

inline void WriteBytes(const String& path, const std::string& bytes)
{
    const std::filesystem::path file(static_cast<const std::string&>(path));
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

inline String TakeLog()
{
    String text;
    if (OrvelEngine::Debug::instance != nullptr)
        text.swap(OrvelEngine::Debug::instance->logText);
    return text;
}

// A fresh asset cache, so that the input is read again instead of found cached.
inline void ResetResources()
{
    OrvelEngine::Resources::Destroy();
    OrvelEngine::Resources::Instantiate();
    OrvelEngine::Resources::SetResourcesFolder("assets");
}

// The input written as the asset "fuzz" of the type's extension, then read by readAsset, between a
// fresh cache and an emptied one; the values it builds go with the read.
template <class T, class Read>
Outcome ReadAsset(const std::string& bytes, Read readAsset)
{
    ResetResources();
    Outcome outcome;
    outcome.path = OrvelEngine::Resources::GetPath<T>("fuzz");
    WriteBytes(outcome.path, bytes);
    TakeLog();
    {
        const JsonScratchScope scratch;
        outcome.loaded = readAsset(OrvelEngine::Resources::Load<T>("fuzz"));
        ResetResources();
    }
    outcome.log = TakeLog();
    return outcome;
}

template <class T>
Outcome ReadAsset(const std::string& bytes)
{
    return ReadAsset<T>(bytes, [](const stde::shared_ptr<T>& asset) { return asset != nullptr; });
}

// ---- scenes and game objects ----

// Frames of the game loop as the game runs them: the scene change asked for, start, fixed steps,
// update, destroy, sync and the render pass (which draws nothing into a headless window). Each frame
// lasts as long as a frame may (as the first one does), whatever the clock says: every frame runs its
// fixed steps, physics and all, however fast the build, and an input does the same at every run.
inline void RunFrames(int frames)
{
    for (int frame = 0; frame < frames; ++frame)
    {
        OrvelEngine::Time::instance->firstFrame = true;
        OrvelEngine::GameLoop::Frame();
    }
    OrvelEngine::GameLoop::instance->quit = false;
}

// A new empty scene in place of what the input made, persistent objects and all, and a frame that
// lets the destroyed objects go.
inline void ClearScene()
{
    OrvelEngine::SceneManagement::SceneManager::NewScene();
    RunFrames(1);
}

// The scene as a scene change loads it, then three frames of it and its destruction.
inline Outcome ReadScene(const std::string& bytes)
{
    using OrvelEngine::SceneManagement::SceneManager;
    ResetResources();
    Outcome outcome;
    outcome.path = SceneManager::GetScenePath("fuzz");
    WriteBytes(outcome.path, bytes);
    TakeLog();
    // No scratch scope around frames: what the game's scripts store (the records they set) outlives them.
    SceneManager::ChangeScene("fuzz");
    RunFrames(1);
    outcome.loaded = SceneManager::GetActiveScene() != nullptr && SceneManager::GetActiveScene()->name == "fuzz";
    RunFrames(2);
    outcome.log = TakeLog();
    ClearScene();
    ResetResources();
    TakeLog();
    return outcome;
}

// The editor's prefab window: a prefab file opened as the entity under edit, then saved back.
inline Outcome ReadGameObject(const std::string& bytes)
{
    using OrvelEditor::Windows::PrefabView;
    ResetResources();
    Outcome outcome;
    outcome.path = "assets/fuzz.prefab";
    WriteBytes(outcome.path, bytes);
    TakeLog();
    {
        const JsonScratchScope scratch;
        outcome.loaded = PrefabView::Open(outcome.path);
        if (outcome.loaded)
            PrefabView::WritePrefab(*PrefabView::prefab, outcome.path);
        PrefabView::prefab.reset();
        PrefabView::savePath.clear();
        ResetResources();
    }
    outcome.log = TakeLog();
    return outcome;
}

// The prefab asset as game scripts load it, an instance of it in the scene, three frames of that
// and its destruction.
inline Outcome ReadPrefab(const std::string& bytes)
{
    // No scratch scope around frames: what the game's scripts store (the records they set) outlives them.
    ResetResources();
    Outcome outcome;
    outcome.path = OrvelEngine::Resources::GetPath<OrvelEngine::Prefab>("fuzz");
    WriteBytes(outcome.path, bytes);
    TakeLog();
    const stde::shared_ptr<OrvelEngine::Prefab> prefab = OrvelEngine::Resources::Load<OrvelEngine::Prefab>("fuzz");
    outcome.loaded = prefab != nullptr && prefab->GetTemplate() != nullptr;
    if (outcome.loaded)
    {
        prefab->Instantiate(nullptr);
        RunFrames(3);
        ClearScene();
    }
    ResetResources();
    outcome.log = TakeLog();
    return outcome;
}

// ---- the engine's own files ----

// The input as the settings file of a start-up; the engine is started again with its own settings after.
inline Outcome ReadSettings(const std::string& bytes)
{
    Outcome outcome;
    outcome.path = "fuzz.config";
    WriteBytes(outcome.path, bytes);
    try
    {
        Engine::Start(outcome.path);
        outcome.loaded = true;
        outcome.log = TakeLog();
    }
    catch (const String& stopped)
    {
        // Start-up stopped with a fatal assertion, which logs before it throws.
        outcome.log = TakeLog();
        if (outcome.log.empty())
            outcome.log = stopped;
    }
    Engine::Restart();
    TakeLog();
    return outcome;
}

// The records file loaded, saved back and loaded again.
inline Outcome ReadRecords(const std::string& bytes)
{
    using OrvelEngine::Records;
    Outcome outcome;
    outcome.path = Records::GetFilePath();
    WriteBytes(outcome.path, bytes);
    TakeLog();
    Records::Load();
    const std::filesystem::path aside(static_cast<const std::string&>(outcome.path + ".bad"));
    outcome.loaded = !std::filesystem::exists(aside);
    const String first = JsonToString(*Records::instance->data);
    Records::instance->dirty = true;
    Records::Save();
    Records::Load();
    outcome.exact = JsonToString(*Records::instance->data) == first;
    outcome.log = TakeLog();
    std::error_code ignored;
    std::filesystem::remove(aside, ignored);
    return outcome;
}

// The scenes of the game that read the records: the splash (the saved volume), the menu, the equip
// screen (the loadout), the end screens (numbers and flags), the rewards and the defeat screen.
constexpr const char* RecordScenes[] = {"scenes/splash", "scenes/mainmenu", "scenes/equip", "scenes/score",
                                        "scenes/scoreTwins", "scenes/rewards", "scenes/defeat", "scenes/credits"};

// The input as the records file at start-up, then used as the game uses it: one of the scenes above
// (chosen by the input's length) loaded from the shipped assets, three frames of it and its end.
// The shipped assets stay cached from input to input.
inline Outcome ReadRecordValues(const std::string& bytes)
{
    using OrvelEngine::Records;
    using OrvelEngine::SceneManagement::SceneManager;
    Outcome outcome;
    outcome.path = Records::GetFilePath();
    WriteBytes(outcome.path, bytes);
    static const bool shippedAssets = [] {
        OrvelEngine::Resources::SetResourcesFolder(KM_SOURCE_DIR "/assets");
        return true;
    }();
    (void)shippedAssets;
    TakeLog();
    Records::Load();
    const std::filesystem::path aside(static_cast<const std::string&>(outcome.path + ".bad"));
    outcome.loaded = !std::filesystem::exists(aside);
    SceneManager::ChangeScene(RecordScenes[bytes.size() % std::size(RecordScenes)]);
    RunFrames(3);
    outcome.log = TakeLog();
    ClearScene();
    TakeLog();
    std::error_code ignored;
    std::filesystem::remove_all(aside, ignored);
    return outcome;
}

// ---- assets named from inside a scene ----

// The kinds of asset a scene names, chosen by the input's first byte; the rest of the input is the
// asset's file. Each is named "fuzz" from the fields of a small scene, which is loaded, run for three
// frames and destroyed: a prefab (also instantiated), a sprite on an image, a tile of a tilemap, an
// animation clip of a controller and a controller of an animator, both on an image.
enum class NamedAsset
{
    Prefab,
    Sprite,
    Tile,
    Clip,
    Controller,
    Count
};

inline std::string SceneNaming(NamedAsset kind)
{
    const std::string transform = R"({"name": "Transform"})";
    const auto image = [](const std::string& extra) {
        return R"({"name": "Canvas", "activeSelf": true, "components": [{"name": "RectTransform"}, {"name": "Canvas"}],
                   "children": [{"name": "Image", "activeSelf": true, "components": [{"name": "RectTransform"},
                   {"name": "Image", "fields": {"sprite": "sprites/none"}})" + extra + "]}]}";
    };
    std::string root;
    switch (kind)
    {
    case NamedAsset::Prefab:
        root = R"({"name": "Trigger", "activeSelf": true, "components": [)" + transform +
               R"(, {"name": "InteractTrigger", "fields": {"prefab": "fuzz"}}]})";
        break;
    case NamedAsset::Sprite:
        root = image(R"(, {"name": "AnimatedImage", "fields": {"sprite": "fuzz"}})");
        break;
    case NamedAsset::Tile:
        root = R"({"name": "Map", "activeSelf": true, "components": [)" + transform +
               R"(, {"name": "Tilemap", "fields": {"tiles": ["fuzz"], "grid": [{"pos": {"x": 0, "y": 0}, "tileId": 0},
               {"pos": {"x": 1, "y": 0}, "tileId": 1}]}}, {"name": "TilemapCollider2D"}]})";
        break;
    case NamedAsset::Clip:
        root = image(R"(, {"name": "Animator", "fields": {"controller": "fuzzclip"}})");
        break;
    case NamedAsset::Controller:
    case NamedAsset::Count:
        root = image(R"(, {"name": "Animator", "fields": {"controller": "fuzz"}})");
        break;
    }
    return R"({"roots": [)" + root + "]}";
}

inline Outcome ReadSceneAsset(const std::string& bytes)
{
    using OrvelEngine::Resources;
    using OrvelEngine::SceneManagement::SceneManager;
    ResetResources();
    Outcome outcome;
    if (bytes.empty())
        return outcome;
    const NamedAsset kind = NamedAsset(static_cast<unsigned char>(bytes[0]) % unsigned(NamedAsset::Count));
    switch (kind)
    {
    case NamedAsset::Prefab: outcome.path = Resources::GetPath<OrvelEngine::Prefab>("fuzz"); break;
    case NamedAsset::Sprite: outcome.path = Resources::GetPath<OrvelEngine::Sprite>("fuzz"); break;
    case NamedAsset::Tile: outcome.path = Resources::GetPath<OrvelEngine::Tilemaps::Tile>("fuzz"); break;
    case NamedAsset::Clip: outcome.path = Resources::GetPath<OrvelEngine::AnimationClip>("fuzz"); break;
    case NamedAsset::Controller:
    case NamedAsset::Count:
        outcome.path = Resources::GetPath<OrvelEngine::Animations::AnimatorController>("fuzz");
        break;
    }
    WriteBytes(outcome.path, bytes.substr(1));
    WriteBytes(Resources::GetPath<OrvelEngine::Animations::AnimatorController>("fuzzclip"),
               R"({"animatorClipInfos": [{"name": "Play", "clip": "fuzz"}]})");
    WriteBytes(SceneManager::GetScenePath("fuzzscene"), SceneNaming(kind));
    TakeLog();
    SceneManager::ChangeScene("fuzzscene");
    RunFrames(1);
    if (kind == NamedAsset::Prefab)
        OrvelEngine::Prefab::Instantiate(Resources::Load<OrvelEngine::Prefab>("fuzz"), nullptr);
    RunFrames(2);
    outcome.log = TakeLog();
    outcome.loaded = outcome.log.find("ERROR____") == String::npos;
    ClearScene();
    ResetResources();
    TakeLog();
    return outcome;
}

// ---- shaders ----

// A hidden window with an OpenGL context of its own, made at the first use; false without a display.
inline bool ShaderContext()
{
    static std::unique_ptr<Platform::Window> window;
    static Platform::GlContext context;
    static const bool made = [] {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || display[0] == '\0')
            return false;
        const bool headless = Platform::Window::IsHeadless();
        Platform::Window::SetHeadless(false);
        window = Platform::Window::Create("shader", 64, 64, [](Platform::HWND, Platform::UINT, Platform::WPARAM,
                                                               Platform::LPARAM) -> Platform::LRESULT { return 0; });
        Platform::Window::SetHeadless(headless);
        if (window == nullptr || context.Create(*window) != Platform::GlContext::Result::Created)
            return false;
        glewInit();
        return true;
    }();
    return made;
}

// The input as the vertex shader and then as the fragment shader of the game's program, each beside
// the shipped shader of the other kind, as start-up builds it; a failure stops start-up (a thrown String).
inline Outcome ReadShader(const std::string& bytes)
{
    Outcome outcome;
    outcome.path = "assets/movra/shaders/fuzz.GLSL";
    WriteBytes(outcome.path, bytes);
    const String vertex = KM_SOURCE_DIR "/assets/movra/shaders/defaultVertex.GLSL";
    const String fragment = KM_SOURCE_DIR "/assets/movra/shaders/defaultFragment.GLSL";
    TakeLog();
    if (!ShaderContext())
    {
        outcome.log = "no display for an OpenGL context";
        return outcome;
    }
    for (const auto& [vertexPath, fragmentPath] : {std::pair(outcome.path, fragment), std::pair(vertex, outcome.path)})
    {
        try
        {
            glDeleteProgram(OrvelEngine::CompileShaderProgram(vertexPath, fragmentPath));
            outcome.loaded = true;
        }
        catch (const String&)
        {
            // Reported in the log before the throw.
        }
    }
    outcome.log = TakeLog();
    return outcome;
}

// ---- animation ----

inline Outcome ReadClip(const std::string& bytes)
{
    return ReadAsset<OrvelEngine::AnimationClip>(bytes);
}

inline Outcome ReadController(const std::string& bytes)
{
    return ReadAsset<OrvelEngine::Animations::AnimatorController>(bytes);
}

// ---- the editor's layout ----

// The editor's windows as its window set makes them: title with creation number, and shown or not.
struct Panel
{
    const char* title;
    bool open;
};
constexpr Panel EditorPanels[] = {
    {"Console##1", true},          {"Scene##2", true},
    {"Hierarchy##3", true},        {"About OrvelEngine##4", false},
    {"Profiler##5", false},        {"Project##6", false},
    {"Inspector##7", true},        {"Prefab Editor##8", false},
    {"Tilemap Palette##9", false}, {"Animation##10", false},
    {"Sprite Animation##11", false}, {"Animator##12", false},
    {"History##13", false},
};

// The input as the editor's "imgui.ini": read before the first frame, two frames of the editor's
// docked windows drawn over it, and the layout written back.
inline Outcome ReadLayout(const std::string& bytes)
{
    // Building the font atlas takes longer than the read itself: one serves every context.
    static ImFontAtlas* const fonts = [] {
        ImFontAtlas* atlas = new ImFontAtlas();
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
        return atlas;
    }();
    Outcome outcome;
    outcome.path = "imgui.ini";
    TakeLog();
    ImGuiContext* const previous = ImGui::GetCurrentContext();
    ImGuiContext* const context = ImGui::CreateContext(fonts);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280, 720);
    io.DeltaTime = 1.0f / 60.0f;
    OrvelEditor::RegisterDockSettingsHandler();
    ImGui::LoadIniSettingsFromMemory(bytes.data(), bytes.size());
    outcome.loaded = !OrvelEditor::Dockspaces().empty();
    bool open[std::size(EditorPanels)];
    for (std::size_t i = 0; i < std::size(EditorPanels); ++i)
        open[i] = EditorPanels[i].open;
    for (int frame = 0; frame < 2; ++frame)
    {
        ImGui::NewFrame();
        ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always, ImVec2(0.0f, 0.0f));
        const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_MenuBar |
                                       ImGuiWindowFlags_NoBringToFrontOnFocus;
        if (ImGui::Begin("EditorSystemDock", nullptr, flags))
        {
            OrvelEditor::BeginDockspace();
            for (std::size_t i = 0; i < std::size(EditorPanels); ++i)
            {
                OrvelEditor::BeginDock(EditorPanels[i].title, &open[i], 0);
                OrvelEditor::EndDock();
            }
            OrvelEditor::EndDockspace();
        }
        ImGui::End();
        ImGui::Render();
    }
    std::size_t written = 0;
    ImGui::SaveIniSettingsToMemory(&written);
    OrvelEditor::ShutdownDock();
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
    outcome.log = TakeLog();
    return outcome;
}

// ---- textures ----

// Where a read byte goes so that reading it cannot be left out: the sanitizers see the read.
inline volatile uint8_t touchedByte = 0;

// The ".dds" reader, and every level of every layer and face read through as the texture upload reads
// it (without an OpenGL context the texture itself is not made).
inline Outcome ReadDds(const std::string& bytes)
{
    const Outcome outcome = ReadAsset<OrvelEngine::Texture2D>(bytes, [](const stde::shared_ptr<OrvelEngine::Texture2D>&) {
        const Platform::DdsTexture dds = Platform::DdsTexture::Load(OrvelEngine::Resources::GetPath<OrvelEngine::Texture2D>("fuzz"));
        if (dds.Empty())
            return false;
        Platform::TranslateFormat(dds.Format());
        Platform::TranslateTarget(dds.Target());
        for (size_t layer = 0; layer < dds.Layers(); ++layer)
            for (size_t face = 0; face < dds.Faces(); ++face)
                for (size_t level = 0; level < dds.Levels(); ++level)
                {
                    const uint8_t* data = dds.Data(layer, face, level);
                    const size_t size = dds.Size(level);
                    if (size != 0)
                        touchedByte = uint8_t(data[0] ^ data[size - 1]);
                }
        return true;
    });
    return outcome;
}

// A ".png" texture as the editor makes one from a file, and its pixels decoded as it decodes them.
inline Outcome ReadPng(const std::string& bytes)
{
    ResetResources();
    Outcome outcome;
    outcome.path = "assets/fuzz.png";
    WriteBytes(outcome.path, bytes);
    TakeLog();
    OrvelEngine::Resources::CreateTexture2D(outcome.path);
    uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    OrvelEngine::LoadImageRGBA(outcome.path, pixels, width, height);
    outcome.loaded = pixels != nullptr;
    if (pixels != nullptr)
        touchedByte = pixels[std::size_t(width) * std::size_t(height) * 4 - 1];
    OrvelEngine::FreeImageRGBA(pixels);
    outcome.log = TakeLog();
    return outcome;
}

// ---- fonts and sound ----

// The font as a Text asks for it: one glyph set of a usual size.
inline Outcome ReadFont(const std::string& bytes)
{
    return ReadAsset<OrvelEngine::Font>(bytes, [](const stde::shared_ptr<OrvelEngine::Font>& font) {
        return font != nullptr && font->GetFontData(32) != nullptr;
    });
}

// The clip as an audio source loads it, decoded whole.
inline Outcome ReadOgg(const std::string& bytes)
{
    return ReadAsset<OrvelEngine::AudioClip>(bytes, [](const stde::shared_ptr<OrvelEngine::AudioClip>& clip) {
        return clip != nullptr && clip->sound != nullptr;
    });
}

// ---- physics ----

inline Outcome ReadTile(const std::string& bytes)
{
    return ReadAsset<OrvelEngine::Tilemaps::Tile>(bytes);
}

inline Outcome ReadPhysicsMaterial(const std::string& bytes)
{
    return ReadAsset<OrvelEngine::PhysicsMaterial>(bytes);
}

// ---- by name ----

using Reader = Outcome (*)(const std::string& bytes);

// Every reader, with the file extension that the engine reads with it and the fuzz harness's name.
struct Entry
{
    const char* harness;
    const char* extension;
    Reader read;
};
constexpr Entry Entries[] = {
    {"scene", ".scene", &ReadScene},
    {"gameobject", ".gameobject", &ReadGameObject},
    {"prefab", ".prefab", &ReadPrefab},
    {"settings", ".config", &ReadSettings},
    {"records", ".record", &ReadRecords},
    {"clip", ".anim", &ReadClip},
    {"controller", ".controller", &ReadController},
    {"layout", ".ini", &ReadLayout},
    {"dds", ".dds", &ReadDds},
    {"png", ".png", &ReadPng},
    {"font", ".ttf", &ReadFont},
    {"ogg", ".ogg", &ReadOgg},
    {"tile", ".tile", &ReadTile},
    {"physicsmaterial", ".physicsmaterial", &ReadPhysicsMaterial},
    {"recordvalues", ".recordvalues", &ReadRecordValues},
    {"sceneasset", ".sceneasset", &ReadSceneAsset},
    {"shader", ".GLSL", &ReadShader},
};

// One fuzz input through a reader, over an engine started at the first input and kept for the run.
// Records that do not read back exactly are a finding like a crash.
inline int Fuzz(Reader read, const uint8_t* data, size_t size)
{
    static Engine engine;
    const Outcome outcome = read(std::string(reinterpret_cast<const char*>(data), size));
    if (!outcome.exact)
        std::abort();
    return 0;
}

// The entry of a harness name or a file extension; null when none has it.
inline const Entry* Find(const std::string& harnessOrExtension)
{
    for (const Entry& entry : Entries)
        if (harnessOrExtension == entry.harness || harnessOrExtension == entry.extension)
            return &entry;
    return nullptr;
}
} // namespace Readers
