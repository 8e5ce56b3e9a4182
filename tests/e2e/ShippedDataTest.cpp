// The data the program starts from, as it is shipped under assets/.

#include <gtest/gtest.h>
#include <rttr/type>

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"
#include "core/Serializer.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/EngineConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"

namespace
{
rapidjson::Document ReadJson(const char* relativePath)
{
    String text;
    EXPECT_TRUE(File::TryReadAllText(String(KM_SOURCE_DIR) + "/" + relativePath, text)) << relativePath;
    return JsonParse(text);
}

TEST(ShippedDataTest, TheConfigurationSetsEveryKeyForAWindowedStart)
{
    rapidjson::Document json = ReadJson("assets/orvelengine.config");
    for (const rttr::property& p : rttr::type::get<OrvelEngine::EngineConfig>().get_properties())
        EXPECT_TRUE(JsonHasMember(json, p.get_name().to_string())) << p.get_name();

    OrvelEngine::EngineConfig config;
    Serializer::FromJson(config, json);
    // Sprites, fonts, clips and the editor's files all assume this folder.
    EXPECT_EQ(config.resourcesFolder, "assets");
    EXPECT_FALSE(config.fullscreen);
    EXPECT_EQ(config.windowWidth, 1280);
    EXPECT_EQ(config.windowHeight, 720);
    // A paused loop reads no quit chord.
    EXPECT_TRUE(config.runInBackground);
    EXPECT_FALSE(config.editorMode);
    EXPECT_GT(config.fixedTimestep, 0.0f);
    EXPECT_GT(config.maximumAllowedTimestep, 0.0f);
    EXPECT_GE(config.smoothDeltaSMA, 1);
    EXPECT_GE(config.profilerSMA, 1);
    EXPECT_TRUE(File::Exists(String(KM_SOURCE_DIR) + "/assets/" + config.initialScene + ".scene"))
        << config.initialScene;
}

TEST(ShippedDataTest, TheInitialSceneHoldsTheMainCamera)
{
    OrvelEngine::Debug::Instantiate();
    rapidjson::Document config = ReadJson("assets/orvelengine.config");
    const String scenePath = "assets/" + JsonGetString(JsonGetMember(config, "initialScene")) + ".scene";
    rapidjson::Document scene = ReadJson(scenePath.c_str());
    const rapidjson::Value& roots = JsonGetMember(scene, "roots");
    ASSERT_TRUE(roots.IsArray());
    ASSERT_EQ(roots.Size(), 1u);
    const stde::shared_ptr<OrvelEngine::GameObject> camera = OrvelEngine::ReadGameObject(roots[0]);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->name(), "Main Camera");
    EXPECT_TRUE(camera->activeSelfValue);
    OrvelEngine::Camera* component = camera->GetComponent<OrvelEngine::Camera>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->orthographicSize(), 360.0f);
    EXPECT_TRUE(component->enabled);
    EXPECT_EQ(OrvelEngine::Debug::instance->logText, "");
    OrvelEngine::Debug::Destroy();
}
} // namespace
