#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "core/Debug.h"
#include "core/File.h"
#include "core/String.h"
#include "editor/core/EditorSystem.h"
#include "engine/runtime/FrontEnd.h"
#include "game/scripts/GameScriptFactory.h"
#include "platform/Win32Window.h"

// A started engine's surroundings in a fresh temporary folder, which is also HOME: a settings file
// "orvelengine.config" whose resources folder holds the empty scene "scenes/empty", over a headless
// window. The front end exists, handed the editor as the entry point hands it; each test writes the
// settings it needs and initialises it.
class EngineFixture : public ::testing::Test
{
protected:
    EngineFixture()
    {
        char pattern[] = "/tmp/engine-test-XXXXXX";
        folder = mkdtemp(pattern);
        if (const char* home = std::getenv("HOME"))
        {
            hadHome = true;
            oldHome = home;
        }
        setenv("HOME", folder.c_str(), 1);
        settingsPath = folder + "/orvelengine.config";
        File::WriteAllText(folder + "/assets/scenes/empty.scene", "{\"roots\": []}");
        Platform::Window::SetHeadless(true);
        OrvelEngine::FrontEnd::Instantiate();
        OrvelEngine::FrontEnd::editorService = OrvelEditor::EditorSystem::Service();
    }

    ~EngineFixture() override
    {
        OrvelEngine::FrontEnd::Destroy();
        OrvelEngine::FrontEnd::serviceObserver = nullptr;
        Platform::Window::SetHeadless(false);
        if (hadHome)
            setenv("HOME", oldHome.c_str(), 1);
        else
            unsetenv("HOME");
        // The sound layer may still write below HOME while the folder goes; never throw from here.
        std::error_code error;
        std::filesystem::remove_all(static_cast<const std::string&>(folder), error);
    }

    // Usable settings, each key's value text replaced by the one in changes, or left out when that is "".
    void WriteSettings(const std::map<std::string, std::string>& changes = {})
    {
        const std::pair<std::string, std::string> usable[] = {
            {"showConsole", "false"}, {"gravity", "{\"x\": 0, \"y\": -9.5}"},
            {"initialScene", "\"scenes/empty\""}, {"inGameName", "\"Movra\""},
            {"resourcesFolder", "\"" + folder + "/assets\""}, {"randomSeed", "7"}, {"extrusionRate", "3"},
            {"windowWidth", "640"}, {"windowHeight", "360"}, {"fullscreen", "false"}, {"showCursor", "true"},
            {"maximumAllowedTimestep", "0.25"}, {"fixedTimestep", "0.125"}, {"smoothDeltaSMA", "4"},
            {"profilerSMA", "60"}, {"editorMode", "false"}, {"runInBackground", "true"},
        };
        std::string text;
        for (const auto& [key, value] : usable)
        {
            const auto change = changes.find(key);
            const std::string chosen = change != changes.end() ? change->second : value;
            if (chosen.empty())
                continue;
            text += (text.empty() ? "{" : ", ") + ("\"" + key + "\": ") + chosen;
        }
        File::WriteAllText(settingsPath, text + "}");
    }

    void Start(const std::map<std::string, std::string>& changes = {})
    {
        WriteSettings(changes);
        OrvelEngine::FrontEnd::Initialize(&CreateGameScript, settingsPath);
    }

    // The game's script names, as the entry point registers them.
    static void RegisterScriptNames()
    {
        OrvelEngine::FrontEnd::RegisterScriptNames(GameScriptFactory::Names(), GameScriptFactory::NameCount);
    }

    static String Log() { return OrvelEngine::Debug::instance->logText; }

    String folder;
    String settingsPath;
    bool hadHome = false;
    std::string oldHome;
};
