// Every shipped scene, prefab and animator controller is already in the text the engine writes, so an
// editor save of an unchanged file rewrites nothing (scripts/generate-data passes each through
// build/resave).

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Debug.h"
#include "core/File.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/SceneManager.h"
#include "game/scripts/GameScriptFactory.h"
#include "tools/resave/ResavedText.h"

namespace
{
namespace fs = std::filesystem;

TEST(ShippedTextTest, LoadingAndSavingEveryShippedScenePrefabAndControllerGivesItsOwnBytes)
{
    const fs::path previous = fs::current_path();
    fs::current_path(KM_SOURCE_DIR);
    OrvelEngine::Debug::Instantiate();
    OrvelEngine::Resources::Instantiate();
    OrvelEngine::Resources::SetResourcesFolder("assets");
    OrvelEngine::SceneManagement::SceneManager::Instantiate();
    OrvelEngine::ComponentFactory::SetScriptFactory(&CreateGameScript);

    // The generated folders; the hand-written start scene of the template is not generated.
    std::vector<std::string> paths;
    for (const char* folder : {"assets/scenes", "assets/prefabs", "assets/animations"})
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        {
            const std::string extension = entry.path().extension().string();
            if (extension == ".scene" || extension == ".prefab" || extension == ".controller")
                paths.push_back(entry.path().generic_string());
        }
    // The front end, the three levels, the prefabs they instantiate and the animators.
    EXPECT_GE(paths.size(), 80u);
    for (const std::string& path : paths)
    {
        String stored;
        ASSERT_TRUE(File::TryReadAllText(path, stored)) << path;
        const String saved = Resave::ResavedText(path);
        // Whole-text comparison; the first differing line is enough to see what drifted.
        if (saved != stored)
        {
            std::size_t at = 0;
            while (at < saved.size() && at < stored.size() && saved[at] == stored[at])
                ++at;
            const std::size_t line = static_cast<std::size_t>(std::count(stored.begin(), stored.begin() + at, '\n')) + 1;
            ADD_FAILURE() << path << " differs from its saved text from line " << line
                          << " (rerun scripts/generate-data)";
        }
        OrvelEngine::Resources::UnloadUnused();
    }

    OrvelEngine::ComponentFactory::SetScriptFactory(nullptr);
    OrvelEngine::SceneManagement::SceneManager::Destroy();
    OrvelEngine::Resources::Destroy();
    OrvelEngine::Debug::Destroy();
    fs::current_path(previous);
}
} // namespace
