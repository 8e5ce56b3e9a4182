// resave: loads scene, prefab and animator controller files through the engine and writes each back
// through the engine's own writer, in the text the editor's saves give. scripts/generate-data passes
// every generated scene, prefab and controller through it, so that loading and saving a shipped file
// unchanged gives back the same bytes.
//
//     build/resave assets/scenes/level1.scene assets/prefabs/Player.prefab ...
//
// Run from the repository root (the files name their resources relative to "assets"). Textures are
// not made (there is no window); a sprite keeps its name without them, which is all a file stores.
// A file whose load logs any other warning or error is left as it was, and the tool ends with status 1.
#include <cstdio>
#include <exception>
#include <sstream>
#include <string>

#include "core/Debug.h"
#include "core/File.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/SceneManager.h"
#include "game/scripts/GameScriptFactory.h"
#include "tools/resave/ResavedText.h"

namespace
{
using namespace OrvelEngine;

// The warnings and errors of the log since it was last emptied, but those of textures, which need
// a window's context.
String Complaints()
{
    String complaints;
    std::istringstream log(Debug::instance->logText);
    for (std::string line; std::getline(log, line);)
        if ((line.find("WARNING") != std::string::npos || line.find("ERROR") != std::string::npos) &&
            line.find("Texture2D") == std::string::npos && line.find("No OpenGL context") == std::string::npos)
            complaints += line + "\n";
    Debug::instance->logText.clear();
    return complaints;
}

int Run(int argc, char** argv)
{
    Debug::Instantiate();
    Resources::Instantiate();
    Resources::SetResourcesFolder("assets");
    SceneManagement::SceneManager::Instantiate();
    ComponentFactory::SetScriptFactory(&CreateGameScript);
    int status = 0;
    for (int i = 1; i < argc; ++i)
    {
        const String path(argv[i]);
        const String text = Resave::ResavedText(path);
        const String complaints = Complaints();
        if (text.empty() || !complaints.empty())
        {
            std::fprintf(stderr, "resave: %s left as it was\n%s", path.c_str(), complaints.c_str());
            status = 1;
            continue;
        }
        if (!File::TryWriteAllText(path, text))
        {
            std::fprintf(stderr, "resave: cannot write %s\n", path.c_str());
            status = 1;
        }
        // Each file's resources go with it, so the next file loads what it names afresh.
        Resources::UnloadUnused();
    }
    ComponentFactory::SetScriptFactory(nullptr);
    SceneManagement::SceneManager::Destroy();
    Resources::Destroy();
    Debug::Destroy();
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    try
    {
        return Run(argc, argv);
    }
    catch (const String& text)
    {
        std::fprintf(stderr, "resave: %s\n", text.c_str());
    }
    catch (const char* text)
    {
        std::fprintf(stderr, "resave: %s\n", text);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "resave: %s\n", error.what());
    }
    return 1;
}
