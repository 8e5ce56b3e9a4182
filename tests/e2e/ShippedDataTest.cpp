// The data the program starts from, as it is shipped under assets/.

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rttr/type>

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"
#include "core/Serializer.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioManager.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/EngineConfig.h"
#include "engine/runtime/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/AnimatedImage.h"
#include "game/scripts/GameScriptFactory.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/AudioSource.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/menus/MultiSpriteAnimator.h"
#include "game/menus/SetActiveAfterSeconds.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/combat/Lucina_Teatime_Splash.h"
#include "game/scripts/enemies/Lucida_Right_Arm.h"
#include "game/scripts/enemies/Lucida_Right_Hand.h"
#include "game/scripts/enemies/Lucina_Left_Hand.h"
#include "game/scripts/enemies/TS_Spawned_Collider.h"
#include "game/scripts/enemies/Twin_Souls.h"
#include "game/scripts/flow/DialogueMsg.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Lucina_Deathline.h"
#include "game/scripts/player/Lucina_Shotgun.h"
#include "game/scripts/player/Lucina_Teatime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/scripts/flow/SplashScript.h"
#include "game/scripts/flow/Cinematic.h"
#include "game/scripts/flow/DefeatDescription.h"
#include "game/scripts/enemies/DreadnaughtMKII.h"
#include "game/scripts/enemies/ApollyonPillar.h"
#include "game/scripts/enemies/Apollyon.h"
#include "game/scripts/combat/StormBolt.h"
#include "game/scripts/combat/Shockwave.h"
#include "game/scripts/combat/ICU.h"
#include "game/scripts/player/Weapon.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/SceneFile.h"
#include "platform/Fmod.h"
#include "platform/FmodTestOutput.h"
#include "core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Tilemap.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/scripts/player/Player.h"

namespace
{
// The path is joined to KM_SOURCE_DIR, the checkout root fixed at build time, so the result
// doesn't depend on the working directory. A failed read is a non-fatal EXPECT: the test is marked
// as failed and names the path, but parsing goes on with whatever text then holds, and the caller
// gets that document.
rapidjson::Document ReadJson(const char* relativePath)
{
    String text;
    EXPECT_TRUE(File::TryReadAllText(String(KM_SOURCE_DIR) + "/" + relativePath, text)) << relativePath;
    return JsonParse(text);
}

// Runs in two stages. The raw JSON is checked for the presence of keys, then the same JSON is
// turned into an EngineConfig and its values are compared. Presence comes first because a value
// that equals the field's default would look the same whether or not the file sets it.
TEST(ShippedDataTest, TheConfigurationSetsEveryKeyForAWindowedStart)
{
    rapidjson::Document json = ReadJson("assets/orvelengine.config");
    // The keys come from rttr's reflection of EngineConfig, not from a list here, so registering
    // another property makes this fail until the shipped file has a key of that exact name. A key
    // in the file that matches no property goes unnoticed.
    for (const rttr::property& p : rttr::type::get<OrvelEngine::EngineConfig>().get_properties())
        EXPECT_TRUE(JsonHasMember(json, p.get_name().to_string())) << p.get_name();

    OrvelEngine::EngineConfig config;
    Serializer::FromJson(config, json);
    // Sprites, fonts, clips and the editor's files all assume this folder.
    EXPECT_EQ(config.resourcesFolder, "assets");
    EXPECT_FALSE(config.fullscreen);
    EXPECT_EQ(config.windowWidth, 1280);
    EXPECT_EQ(config.windowHeight, 720);
    // A game whose window loses the focus pauses and rests until it comes back.
    EXPECT_FALSE(config.runInBackground);
    EXPECT_FALSE(config.editorMode);
    // Both steps must be strictly positive. ArenaWallTest below advances its loop with t +=
    // config.fixedTimestep from this same file, and with a zero step that loop would never reach
    // its end.
    EXPECT_GT(config.fixedTimestep, 0.0f);
    EXPECT_GT(config.maximumAllowedTimestep, 0.0f);
    EXPECT_GE(config.smoothDeltaSMA, 1);
    EXPECT_GE(config.profilerSMA, 1);
    // initialScene is a resource name without folder or extension, so both are added here:
    // "scenes/splash" becomes assets/scenes/splash.scene.
    EXPECT_TRUE(File::Exists(String(KM_SOURCE_DIR) + "/assets/" + config.initialScene + ".scene"))
        << config.initialScene;
}

// Follows the start of the program through the files: the configuration names a scene, the scene's
// first root is built by the engine's own reader, and the built object is examined. This is a
// plain TEST that sets no script factory, and it builds nothing but roots[0].
TEST(ShippedDataTest, TheInitialSceneHoldsTheMainCamera)
{
    // Has to come before ReadGameObject, because the last check reads what was logged through
    // Debug::instance while the object was built.
    OrvelEngine::Debug::Instantiate();
    rapidjson::Document config = ReadJson("assets/orvelengine.config");
    const String initial = JsonGetString(JsonGetMember(config, "initialScene"));
    // The editor's Load Scene offers the same name.
    EXPECT_EQ(initial, "scenes/splash");
    rapidjson::Document scene = ReadJson(("assets/" + initial + ".scene").c_str());
    const rapidjson::Value& roots = JsonGetMember(scene, "roots");
    ASSERT_TRUE(roots.IsArray());
    // The size is asserted, not just expected, because roots[0] is read next and indexing an empty
    // array is not allowed.
    ASSERT_GE(roots.Size(), 1u);
    // The camera is taken by position, not by name: it has to be the first root of the scene, and
    // moving another object before it fails the name check below.
    const stde::shared_ptr<OrvelEngine::GameObject> camera = OrvelEngine::ReadGameObject(roots[0]);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->name(), "Main Camera");
    EXPECT_TRUE(camera->activeSelfValue);
    OrvelEngine::Camera* component = camera->GetComponent<OrvelEngine::Camera>();
    ASSERT_NE(component, nullptr);
    // 360 is half of the windowHeight of 720 that the configuration test demands. ArenaWallTest
    // gives its own camera the same size, so a change here concerns the three places together.
    EXPECT_EQ(component->orthographicSize(), 360.0f);
    EXPECT_TRUE(component->enabled);
    // Stricter than Complained() and LoggedComplaints(): the log has to be empty, so even a plain
    // message written while the camera is read fails the test.
    EXPECT_EQ(OrvelEngine::Debug::instance->logText, "");
    OrvelEngine::Debug::Destroy();
}

namespace fs = std::filesystem;

// The shipped files of one extension under assets/, as resource names ("scenes/splash").
std::vector<std::string> ShippedNames(const std::string& extension)
{
    // Filled in the order the directory iterator delivers, which the standard leaves unspecified.
    // Callers therefore treat the result as a set and don't rely on positions.
    std::vector<std::string> names;
    const fs::path assets = fs::path(KM_SOURCE_DIR) / "assets";
    // Visits subfolders too and keeps regular files alone, so a folder whose name ends in the
    // extension is skipped. The comparison is exact: the argument needs its leading dot, as in
    // ".scene", and the letter case must match.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(assets))
        if (entry.is_regular_file() && entry.path().extension() == extension)
        {
            fs::path name = fs::relative(entry.path(), assets);
            // replace_extension() without an argument strips the extension. generic_string() gives
            // forward slashes on each platform, which the prefix tests such as "scenes/" and
            // "prefabs/weapons/" depend on; with native separators they would match nothing on
            // Windows and the loops would skip those files.
            names.push_back(name.replace_extension().generic_string());
        }
    return names;
}

// The extension is appended as text instead of being set with replace_extension, so a name that
// contains a dot of its own stays whole. It must include the dot: Shipped("scenes/score",
// ".scene") looks for assets/scenes/score.scene under the checkout root.
bool Shipped(const std::string& name, const char* extension)
{
    return fs::exists(fs::path(KM_SOURCE_DIR) / "assets" / (name + extension));
}

// The resources service over the checkout's assets folder, for one test.
class ShippedResources : public ::testing::Test
{
protected:
    // The order matters. The working directory is moved first because the resources folder is
    // given as the relative path "assets". The log is created before the resources service, and
    // the script factory is set before a test can load a prefab or scene that holds game scripts.
    void SetUp() override
    {
        previous = fs::current_path();
        fs::current_path(KM_SOURCE_DIR);
        OrvelEngine::Debug::Instantiate();
        OrvelEngine::Resources::Instantiate();
        OrvelEngine::Resources::SetResourcesFolder("assets");
        // Prefabs hold game scripts, made by the program's own factory.
        OrvelEngine::ComponentFactory::SetScriptFactory(&CreateGameScript);
    }
    // Undoes SetUp backwards. The factory and the working directory belong to the whole process,
    // not to the fixture, so leaving either changed would carry over into whichever test runs next
    // in the same executable.
    void TearDown() override
    {
        OrvelEngine::ComponentFactory::SetScriptFactory(nullptr);
        OrvelEngine::Resources::Destroy();
        OrvelEngine::Debug::Destroy();
        fs::current_path(previous);
    }
    // Searches the whole log text for the two words, wherever they stand. Unlike
    // LoggedComplaints() it makes no exception for textures, so it suits tests whose resources
    // need no graphics context. It reads Debug::instance and so works only between SetUp and
    // TearDown.
    static bool Complained()
    {
        const String& log = OrvelEngine::Debug::instance->logText;
        return log.find("WARNING") != String::npos || log.find("ERROR") != String::npos;
    }
    // The working directory found on entry, kept so that TearDown can put it back.
    fs::path previous;
};

// Loads the clips and controllers found on disk, so a new file is covered without touching the
// test. The layers that other code waits on are listed by hand in waitedOn, because a controller
// file by itself doesn't tell who waits for it.
TEST_F(ShippedResources, EveryClipAndControllerLoadsAndTheLayersOthersWaitOnEnd)
{
    for (const std::string& name : ShippedNames(".anim"))
    {
        const stde::shared_ptr<OrvelEngine::AnimationClip> clip = OrvelEngine::Resources::Load<OrvelEngine::AnimationClip>(name);
        ASSERT_TRUE(clip) << name;
        // A clip needs a positive length and at least one binding: with zero length there is no
        // time to play, and with no bindings nothing would be animated.
        EXPECT_GT(clip->duration, 0.0f) << name;
        EXPECT_FALSE(clip->bindings.Count() == 0) << name;
    }
    // The transition, the explosions and the rewards screen's steps are waited on: they must end.
    const std::map<std::string, std::vector<std::string>> waitedOn = {
        {"animations/transition", {"In", "Out"}}, {"animations/kaboom", {"Play"}}, {"animations/ring", {"Play"}},
        {"animations/step", {"Play"}},           {"animations/bar_rise", {"Play"}}};
    for (const std::string& name : ShippedNames(".controller"))
    {
        using OrvelEngine::Animations::AnimatorController;
        const stde::shared_ptr<AnimatorController> controller = OrvelEngine::Resources::Load<AnimatorController>(name);
        ASSERT_TRUE(controller) << name;
        // At least one layer is required here, since the loop below would pass without checking
        // anything on an empty controller.
        ASSERT_GT(controller->animatorClipInfos.Count(), 0u) << name;
        for (const auto& layer : controller->animatorClipInfos)
            EXPECT_TRUE(layer.clip) << name << " " << layer.name;
        const auto waited = waitedOn.find(name);
        // Controllers outside the list may loop or end as they like; nothing is demanded of them
        // beyond having a clip on each layer.
        if (waited == waitedOn.end())
            continue;
        for (const std::string& layer : waited->second)
        {
            // IndexOf returns a signed index, negative when there is no such layer. It is asserted
            // before the cast to uint64_t, where -1 would turn into a huge index.
            const int index = controller->IndexOf(layer);
            ASSERT_GE(index, 0) << name << " has no layer " << layer;
            EXPECT_FALSE(controller->animatorClipInfos[uint64_t(index)].clip->loop) << name << " " << layer;
        }
    }
    EXPECT_FALSE(Complained()) << OrvelEngine::Debug::instance->logText;
}

// Decodes the shipped sounds through a real audio manager on the test output. The manager is this
// test's own: it is created after the fixture's services and destroyed before TearDown takes them
// away.
TEST_F(ShippedResources, EverySoundAndTuneDecodes)
{
    // The output kind is chosen before Initialize() brings up the audio system, so that the system
    // starts on the test output.
    FMOD::SelectOutput(FMOD::OutputKind::Test);
    OrvelEngine::Audio::AudioManager::Instantiate();
    OrvelEngine::Audio::AudioManager::instance->Initialize();
    // Asserted before the loop: without a system no sound can be made, and one clear failure here
    // replaces one per file.
    ASSERT_NE(OrvelEngine::Audio::AudioManager::instance->system, nullptr);
    const std::vector<std::string> names = ShippedNames(".ogg");
    // The front end's tunes and clicks, and the effects the levels play.
    EXPECT_GE(names.size(), 20u);
    for (const std::string& name : names)
    {
        const stde::shared_ptr<OrvelEngine::AudioClip> clip = OrvelEngine::Resources::Load<OrvelEngine::AudioClip>(name);
        ASSERT_TRUE(clip) << name;
        // A clip object may exist while its sound could not be made, so the two are checked apart.
        EXPECT_NE(clip->sound, nullptr) << name;
    }
    EXPECT_FALSE(Complained()) << OrvelEngine::Debug::instance->logText;
    // The loop's clip pointers are gone by now, so the cached clips can be let go while the audio
    // system behind their sounds still exists. The fixture destroys the resources service later,
    // after this manager, which would be too late for them.
    OrvelEngine::Resources::UnloadUnused();
    OrvelEngine::Audio::AudioManager::Destroy();
}

// Every game object of a scene, by name, over the whole tree.
void CollectObjects(rapidjson::Value& object, std::map<std::string, rapidjson::Value*>& byName)
{
    // The map holds pointers into the document, so the document has to outlive the map and must
    // not be changed meanwhile. A parent is entered before its children, and a later object of the
    // same name replaces the earlier one: the map tells that a name exists, not how often.
    byName[JsonGetString(JsonGetMember(object, "name"))] = &object;
    // An object without a "children" member is a leaf and ends the recursion.
    if (JsonHasMember(object, "children"))
        for (rapidjson::Value& child : JsonGetMember(object, "children").GetArray())
            CollectObjects(child, byName);
}

// Works on raw scene or prefab JSON and compares the stored component name exactly, so a component
// of a derived class is not found under its base's name. The first match is returned when an
// object has several of the same name; null means there is none, or no "components" member at all.
rapidjson::Value* ComponentOf(rapidjson::Value& object, const std::string& name)
{
    if (JsonHasMember(object, "components"))
        for (rapidjson::Value& component : JsonGetMember(object, "components").GetArray())
            if (JsonGetString(JsonGetMember(component, "name")) == name)
                return &component;
    return nullptr;
}

// Lists direct children alone, in file order, unlike CollectObjects, which goes down the whole
// tree.
std::vector<std::string> ChildNames(rapidjson::Value& object)
{
    std::vector<std::string> names;
    if (JsonHasMember(object, "children"))
        for (rapidjson::Value& child : JsonGetMember(object, "children").GetArray())
            names.push_back(JsonGetString(JsonGetMember(child, "name")));
    return names;
}

// Goes over the scene files as raw JSON, without building objects. Names stored in component
// fields are resolved through the references table, names that code looks up by itself are listed
// in required, and the closing loop names the scenes that have to exist. A new field that holds
// such a name needs a row in references to be covered.
TEST(ShippedDataTest, TheObjectsScenesAndPrefabsTheFrontEndLooksUpExist)
{
    // Fields that name a game object of the same scene, a scene or a prefab.
    enum Kind { Object, Scene, PrefabFile };
    const std::vector<std::tuple<std::string, std::string, Kind>> references = {
        {"ClickedWindowOpen", "window", Object},          {"ClickedSpriteSetter", "source", Object},
        {"ClickedSpriteSetter", "destination", Object},   {"ClickedSetActive", "target", Object},
        {"WeaponEquipper", "ghostDisplay", Object},       {"WeaponEquipper", "weaponDisplay", Object},
        {"RewardsScreen", "DingName1", Object},           {"RewardsScreen", "DingName2", Object},
        {"RewardsScreen", "DingName3", Object},           {"RewardsScreen", "RewardName1", Object},
        {"RewardsScreen", "RewardName2", Object},         {"RewardsScreen", "RewardName3", Object},
        {"RewardsScreen", "DisplayRingName1", Object},    {"RewardsScreen", "DisplayRingName2", Object},
        {"RewardsScreen", "DisplayRingName3", Object},    {"RewardAnimationSequence", "ProgressBarName", Object},
        {"RewardAnimationSequence", "RewardsScreenName", Object},
        {"RewardAnimationSequence", "WeaponDisplayName", Object},
        {"ClickedChangeScene", "sceneName", Scene},       {"SplashScript", "nextScene", Scene},
        {"WeaponSelector", "prefabPath", PrefabFile},      {"Dialogue", "firstMsg", Object},
        {"DialogueMsg", "dialogue", Object},              {"DialogueMsg", "leftGuy", Object},
        {"DialogueMsg", "rightGuy", Object},              {"DialogueMsg", "nextMsg", Object},
        {"DialogueTrigger", "dialogue", Object},          {"InteractableWindowPopper", "windowPopper", Object},
        {"RecordsActivator", "target", Object},           {"SetActiveAfterSeconds", "target", Object}};
    // Fields where no name is a choice: a closing button pops the top window, a message may have one
    // speaker or be the last.
    const std::set<std::string> mayBeEmpty = {"ClickedWindowOpen.window", "DialogueMsg.leftGuy",
                                              "DialogueMsg.rightGuy", "DialogueMsg.nextMsg"};
    // Objects found by fixed names.
    const std::map<std::string, std::vector<std::string>> required = {
        {"scenes/splash", {"Main Camera", "SceneTransition", "BGM", "SFX"}},
        {"scenes/mainmenu", {"VolBar", "VolBarMin", "VolBarMax", "DataResetWindow", "SettingsWindow", "Kaboom1",
                             "Kaboom10"}},
        {"scenes/score", {"Rank", "RankText", "MaxComboText", "TotalTimeText", "TotalKilledText",
                          "TotalDamageTakenText"}},
        {"scenes/rewards", {"Fill"}},
        {"scenes/rewardsTwins", {"Fill"}},
        {"scenes/credits", {"DialogueEnd"}},
        {"scenes/level1", {"Main Camera", "GameManager", "InstantiatedPrefabs", "Bullets", "Enemies", "Destructibles",
                           "PauseScreen", "PlayerHealthBar", "Fill", "FillRed", "PowerUpIcon",
                           "MovraPortrait", "WeaponHUD", "WeaponCircleBg", "WeaponPortrait0", "WeaponPortrait1",
                           "WeaponPortrait2", "PowerUpCutIn", "ComboText", "ComboPhrase1", "ComboPhrase5", "Player",
                           "PlayerBody", "WeaponLoadout", "PowerUpAnimation", "CaptureZone", "Pathfinding",
                           "EnemySpawners"}},
        {"scenes/twinsouls", {"Main Camera", "GameManager", "InstantiatedPrefabs", "Bullets", "Enemies",
                              "Destructibles", "PauseScreen", "PlayerHealthBar", "MovraPortrait",
                              "WeaponHUD", "WeaponCircleBg", "PowerUpCutIn", "ComboText", "Player", "PlayerBody",
                              "WeaponLoadout", "PowerUpAnimation", "Pathfinding", "BossHealthBar", "TwinSouls", "Body",
                              "LensFlare", "PoofL", "PoofR", "Hand", "RedLine"}},
        {"scenes/scoreTwins", {"Rank", "RankText", "MaxComboText", "TotalTimeText", "TotalKilledText",
                               "TotalDamageTakenText"}},
        {"scenes/apollyon", {"Main Camera", "GameManager", "InstantiatedPrefabs", "Bullets", "Enemies", "Destructibles",
                             "PauseScreen", "PlayerHealthBar", "ComboText", "Player", "Pathfinding",
                             "EnemySpawners", "Kabooms", "Pillar0", "Pillar1", "Pillar2", "Pillar3", "AfterCinematic"}}};

    // Gathers the scenes seen in the loop, so that the list at the end can tell when one of them
    // is absent from the folder.
    std::set<std::string> sceneNames;
    for (const std::string& sceneName : ShippedNames(".scene"))
    {
        // rfind with position 0 can match only at the start, so this is a starts-with test. Scene
        // files in other folders under assets are left out.
        if (sceneName.rfind("scenes/", 0) != 0)
            continue;
        sceneNames.insert(sceneName);
        rapidjson::Document scene = ReadJson(("assets/" + sceneName + ".scene").c_str());
        std::map<std::string, rapidjson::Value*> byName;
        // -1 stands for "not seen". index counts roots in file order, which is the order they are
        // compared in below.
        int transitions = 0, index = 0, transitionIndex = -1, lastCanvasIndex = -1;
        for (rapidjson::Value& root : JsonGetMember(scene, "roots").GetArray())
        {
            CollectObjects(root, byName);
            // A root with both components counts as the transition and not as a canvas, because of
            // the else-if; otherwise its own index would be the last canvas and the comparison
            // below would fail.
            if (ComponentOf(root, "SceneTransition") != nullptr)
            {
                ++transitions;
                transitionIndex = index;
            }
            else if (ComponentOf(root, "Canvas") != nullptr)
                lastCanvasIndex = index;
            ++index;
        }
        // One persistent transition, made by the first scene and kept by the others; roots draw in
        // order, so it follows the scene's own canvases to cover them.
        EXPECT_EQ(transitions, sceneName == "scenes/splash" ? 1 : 0) << sceneName;
        // On the splash scene the transition must come after the last root canvas: with camera,
        // canvas, transition the indices are 2 > 1. With no canvas at all the bound is -1 and any
        // position will do. In the other scenes transitionIndex stays -1 and -1 > -2 holds, so
        // there the count above does the checking.
        EXPECT_GT(transitionIndex, sceneName == "scenes/splash" ? lastCanvasIndex : -2) << sceneName;
        for (const auto& [object, value] : byName)
        {
            for (const auto& [componentName, field, kind] : references)
            {
                rapidjson::Value* component = ComponentOf(*value, componentName);
                if (component == nullptr)
                    continue;
                const std::string named = JsonGetString(JsonGetMember(JsonGetMember(*component, "fields"), field.c_str()));
                // A blank field passes only if its "Component.field" key is in mayBeEmpty. In the
                // remaining fields an empty name is looked up like any other and reported with
                // scene, object and field.
                if (named.empty() && mayBeEmpty.count(componentName + "." + field) == 1)
                    continue;
                // Objects are searched in the same scene's map, so a name that exists only in
                // another scene counts as missing. Scenes and prefabs are looked up as files on
                // disk.
                const bool found = kind == Object ? byName.count(named) == 1
                                   : kind == Scene ? Shipped(named, ".scene")
                                                   : Shipped(named, ".prefab");
                EXPECT_TRUE(found) << sceneName << ": " << object << "." << componentName << "." << field << " names \""
                                   << named << "\"";
            }
            // The open position must be a direct child of the popper: ChildNames doesn't look
            // deeper, so nesting it further down makes this fail.
            if (ComponentOf(*value, "WindowPopper") != nullptr)
            {
                const std::vector<std::string> children = ChildNames(*value);
                EXPECT_NE(std::find(children.begin(), children.end(), "WindowPopper.OpenPos"), children.end())
                    << sceneName << ": " << object;
            }
        }
        // Scenes with no entry in required are still checked for their references above.
        const auto names = required.find(sceneName);
        if (names != required.end())
        {
            for (const std::string& name : names->second)
                EXPECT_EQ(byName.count(name), 1u) << sceneName << " has no " << name;
        }
    }
    // The loop above can only judge files it finds, so a deleted or renamed scene would pass there
    // silently. This fixed list notices it.
    for (const char* scene : {"scenes/splash", "scenes/mainmenu", "scenes/equip", "scenes/score", "scenes/rewards",
                              "scenes/defeat", "scenes/credits", "scenes/level1", "scenes/twinsouls",
                              "scenes/scoreTwins", "scenes/rewardsTwins", "scenes/apollyon"})
        EXPECT_EQ(sceneNames.count(scene), 1u) << scene;
}

// The children of a prefab's template, by name.
OrvelEngine::GameObject* ChildNamed(OrvelEngine::GameObject& parent, const char* name)
{
    // Find returns null for an unknown name, and that null is passed on so the caller can assert
    // on it. The parent is a reference and must exist; Under() below does the same for a parent
    // that may be null.
    OrvelEngine::Transform* child = parent.transform()->Find(name);
    return child != nullptr ? child->gameObject : nullptr;
}

// The warnings and errors logged so far, but those of textures: they need the window's context,
// and the screenshot test loads them in the real program.
std::vector<std::string> LoggedComplaints()
{
    // Returns the offending lines instead of a yes or no: compared with an empty vector, gtest
    // prints them in the failure. A line is kept when it has either word and neither of the two
    // texture phrases.
    std::vector<std::string> complaints;
    std::istringstream log(OrvelEngine::Debug::instance->logText);
    for (std::string line; std::getline(log, line);)
        if ((line.find("WARNING") != std::string::npos || line.find("ERROR") != std::string::npos) &&
            line.find("Texture2D") == std::string::npos && line.find("No OpenGL context") == std::string::npos)
            complaints.push_back(line);
    return complaints;
}

// Works in three steps: it loads the shipped prefabs, then holds each gun of the arsenal to the
// common rules, then checks parts particular to single guns. The prefabs' templates are examined
// directly and nothing is instantiated.
TEST_F(ShippedResources, EveryPrefabLoadsAndTheGunsCarryTheirFlareFirePointAndBullet)
{
    for (const std::string& name : ShippedNames(".prefab"))
    {
        const stde::shared_ptr<OrvelEngine::Prefab> prefab = OrvelEngine::Resources::Load<OrvelEngine::Prefab>(name);
        ASSERT_TRUE(prefab && prefab->GetTemplate()) << name;
    }
    // Every player gun, its class, the kind of what it fires, and the parts its class looks up.
    struct Gun
    {
        const char* name;
        // The reflected type name of the component that GetComponent<Weapon>() finds. It can
        // differ from Weapon because the lookup by the base class also finds derived ones.
        const char* kind;
        // The reflected type name of a component that has to sit on the template of the gun's
        // BulletPrefab.
        const char* shot;
        // Parts beyond MuzzleFlare and FirePoint, which the loop demands of each gun anyway. An
        // empty list therefore doesn't mean a gun without parts.
        std::vector<const char*> children;
    };
    // Twelve guns. The equip screen test counts the prefabs under prefabs/weapons/ and expects the
    // same twelve, so adding a gun means a row here, a new count there, and its pick button in the
    // equip scene.
    const std::vector<Gun> arsenal = {
        {"EternityPistol", "EternityPistol", "Bullet", {}},
        {"Teatime", "Teatime", "TeatimeBullet", {}},
        {"EngravedShotgun", "EngravedShotgun", "Bullet", {}},
        {"Deafshot", "Deafshot", "DeafshotBullet", {}},
        {"DeathLine", "DeathLine", "DeathLineBullet", {"RedLine"}},
        {"Equinox", "Equinox", "EquinoxBullet", {}},
        {"Singularity", "Singularity", "BlackHoleBullet", {}},
        {"RocketPropelledChainsaw", "RocketPropelledChainsaw", "RPCBullet", {}},
        {"AmperesAudacity", "AmperesAudacity", "AmpereBullet", {}},
        {"Scarlet", "Scarlet", "ScarletBullet", {}},
        {"DashOPepper", "DashOPepper", "Bullet", {"Body"}},
        {"DivinePunishment", "DivinePunishment", "DivinePunishmentBullet", {}}};
    // Compares the component's own reflected name, so the kind has to match exactly: a bullet of a
    // class derived from the wanted one doesn't count.
    const auto holds = [](OrvelEngine::GameObject& object, const std::string& kind) {
        for (OrvelEngine::Component* component : object.GetComponents())
            if (component->get_type().get_name().to_string() == kind)
                return true;
        return false;
    };
    // Both sets live across the loop. insert().second is false when the name is already in, which
    // is how two guns with the same portrait or bullet are caught.
    std::set<std::string> portraits, shots;
    for (const Gun& entry : arsenal)
    {
        const std::string name = std::string("prefabs/weapons/") + entry.name;
        // Adds the gun's name to failures inside this pass, since the checks below mostly don't
        // say which gun they looked at.
        SCOPED_TRACE(name);
        const stde::shared_ptr<OrvelEngine::Prefab> prefab = OrvelEngine::Resources::Load<OrvelEngine::Prefab>(name);
        ASSERT_TRUE(prefab && prefab->GetTemplate());
        OrvelEngine::GameObject& gun = *prefab->GetTemplate();
        const Weapon* weapon = gun.GetComponent<Weapon>();
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->get_type().get_name().to_string(), entry.kind);
        EXPECT_FALSE(gun.activeSelf()) << "a loadout shows only the gun in hand";
        // A zero rate never fires and an empty gun never shoots.
        EXPECT_GT(weapon->FireRate, 0.0f);
        // DamageMax may equal Damage, for a gun whose damage doesn't vary; it may not lie below
        // it.
        EXPECT_GT(weapon->AmmoMax, 0);
        EXPECT_GE(weapon->DamageMax, weapon->Damage);
        // Fatal, because the template behind it is dereferenced on the next line and throughout
        // the rest of the pass.
        ASSERT_TRUE(weapon->BulletPrefab && weapon->BulletPrefab->GetTemplate());
        OrvelEngine::GameObject& shot = *weapon->BulletPrefab->GetTemplate();
        EXPECT_TRUE(holds(shot, entry.shot)) << "fires no " << entry.shot;
        EXPECT_NE(shot.GetComponent<OrvelEngine::Rigidbody2D>(), nullptr);
        EXPECT_NE(shot.GetComponent<OrvelEngine::CircleCollider2D>(), nullptr);
        ASSERT_TRUE(weapon->HUDPortrait);
        // Each gun looks and fires its own way.
        EXPECT_TRUE(portraits.insert(weapon->HUDPortrait->GetName()).second) << "a portrait shared";
        EXPECT_TRUE(shots.insert(weapon->BulletPrefab->GetName()).second) << "a bullet shared";
        // The flare needs both an animator and an animated image, which are asked for separately
        // because a template could carry one without the other.
        OrvelEngine::GameObject* flare = ChildNamed(gun, "MuzzleFlare");
        ASSERT_NE(flare, nullptr);
        EXPECT_NE(flare->GetComponent<OrvelEngine::Animator>(), nullptr);
        EXPECT_NE(flare->GetComponent<OrvelEngine::UI::AnimatedImage>(), nullptr);
        EXPECT_NE(ChildNamed(gun, "FirePoint"), nullptr);
        for (const char* child : entry.children)
            EXPECT_NE(ChildNamed(gun, child), nullptr) << child;
        EXPECT_FALSE(gun.GetComponents<OrvelEngine::AudioSource>().Count() == 0);
    }

    // The parts the charging and splitting guns look up on what they hold and fire.
    const auto gunNamed = [](const char* name) {
        // No null check here: the names handed in below belong to the arsenal, and the loop above
        // has already stopped the test if one of those did not load. Calling it with a name
        // outside the arsenal needs a check first.
        return OrvelEngine::Resources::Load<OrvelEngine::Prefab>(std::string("prefabs/weapons/") + name)->GetTemplate();
    };
    // Collects the names of the layers that have a clip. A missing object, animator or controller
    // gives an empty set, so the comparisons below fail with a readable difference instead of
    // dereferencing null.
    const auto layersOf = [](OrvelEngine::GameObject* object) {
        std::set<std::string> layers;
        const OrvelEngine::Animator* animator = object != nullptr ? object->GetComponent<OrvelEngine::Animator>() : nullptr;
        if (animator != nullptr && animator->GetController())
            for (const auto& layer : animator->GetController()->animatorClipInfos)
                if (layer.clip)
                    layers.insert(layer.name);
        return layers;
    };
    // Compared for equality, so an additional layer with a clip fails as much as a missing one.
    const std::set<std::string> charge = {"ChargeUp", "Firing", "ChargeDown"};
    EXPECT_EQ(layersOf(ChildNamed(*gunNamed("DashOPepper"), "Body")), charge);
    EXPECT_EQ(layersOf(ChildNamed(*gunNamed("DivinePunishment"), "MuzzleFlare")), charge);
    OrvelEngine::GameObject* redLine = ChildNamed(*gunNamed("DeathLine"), "RedLine");
    ASSERT_NE(redLine, nullptr);
    EXPECT_NE(redLine->GetComponent<OrvelEngine::UI::Image>(), nullptr);
    EXPECT_NE(redLine->GetComponent<OrvelEngine::AudioSource>(), nullptr);
    // Exactly two sources, while the loop above is content with one for an ordinary gun.
    EXPECT_EQ(gunNamed("Teatime")->GetComponents<OrvelEngine::AudioSource>().Count(), 2u);
    const OrvelEngine::AudioSource* motor = gunNamed("RocketPropelledChainsaw")->GetComponent<OrvelEngine::AudioSource>();
    EXPECT_TRUE(motor->loop && motor->clip) << "the saw's motor runs while the gun is in hand";
    // Goes from the gun to its weapon, its bullet prefab and that prefab's template. The loop has
    // asserted the weapon, the bullet and its template for this gun, which is what allows the
    // chain without checks in between.
    OrvelEngine::GameObject& hole = *gunNamed("Singularity")->GetComponent<Weapon>()->BulletPrefab->GetTemplate();
    EXPECT_TRUE(holds(hole, "RadialField"));
    EXPECT_TRUE(hole.GetComponent<OrvelEngine::CircleCollider2D>()->isTrigger);
    for (const char* piercing : {"DeathLine", "RocketPropelledChainsaw", "AmperesAudacity"})
        EXPECT_TRUE(gunNamed(piercing)->GetComponent<Weapon>()->BulletPrefab->GetTemplate()
                        ->GetComponent<OrvelEngine::CircleCollider2D>()->isTrigger) << piercing;
    const stde::shared_ptr<OrvelEngine::Prefab> split = OrvelEngine::Resources::Load<OrvelEngine::Prefab>(
        "prefabs/bullets/EquinoxBullet");
    ASSERT_TRUE(split && split->GetTemplate());
    // The prefab is also read as raw JSON, because the name of the fragment's prefab is wanted as
    // written in the file. The document itself is the root object, so ComponentOf can be called on
    // it directly. The name found is then loaded like any other resource.
    rapidjson::Document splitFile = ReadJson("assets/prefabs/bullets/EquinoxBullet.prefab");
    const std::string shard = JsonGetString(
        JsonGetMember(JsonGetMember(*ComponentOf(splitFile, "EquinoxBullet"), "fields"), "lightBullet"));
    const stde::shared_ptr<OrvelEngine::Prefab> shards = OrvelEngine::Resources::Load<OrvelEngine::Prefab>(shard);
    ASSERT_TRUE(shards && shards->GetTemplate()) << shard;
    EXPECT_TRUE(holds(*shards->GetTemplate(), "EquinoxFragBullet"));
    EXPECT_NE(split->GetTemplate()->GetComponent<OrvelEngine::AudioSource>(), nullptr) << "the split sound plays there";
    // Comes last so that it covers the loads of the whole test, including the prefabs that were
    // pulled in by others.
    EXPECT_EQ(LoggedComplaints(), std::vector<std::string>());
}

} // namespace

namespace
{
// A shipped scene's root of that name, read through the engine with its scripts.
stde::shared_ptr<OrvelEngine::GameObject> SceneRoot(const char* scene, const char* name)
{
    // Takes a path from the checkout root with its extension, unlike the resource names used
    // elsewhere. Only top-level objects are compared, the first match is built, and null means
    // there was none. Each call reads the file again and builds a separate object, so two calls
    // for the same root don't share state.
    rapidjson::Document json = ReadJson(scene);
    for (rapidjson::Value& root : JsonGetMember(json, "roots").GetArray())
        if (JsonGetString(JsonGetMember(root, "name")) == name)
            return OrvelEngine::ReadGameObject(root);
    return nullptr;
}

// Accepts a null parent and passes null on, so one lookup can feed the next and a single check at
// the end suffices. The path may go through several levels, as in "Enemies/TwinSouls". The pointer
// belongs to the parent's tree and dies with it.
OrvelEngine::GameObject* Under(OrvelEngine::GameObject* parent, const char* path)
{
    OrvelEngine::Transform* found = parent != nullptr ? parent->transform()->Find(path) : nullptr;
    return found != nullptr ? found->gameObject : nullptr;
}

// The object's sprite animator knows every layer, and its animator's controller plays each one; the
// layers others wait on end.
void ExpectLayers(OrvelEngine::GameObject* object, const std::vector<std::string>& layers,
                  const std::set<std::string>& ending)
{
    // An ASSERT in a helper returns from the helper alone, and the calling test goes on. A caller
    // that uses the object afterwards therefore needs a null check of its own, as the first
    // level's test has for its cut-in.
    ASSERT_NE(object, nullptr);
    const MultiSpriteAnimator* sprites = object->GetComponent<MultiSpriteAnimator>();
    const OrvelEngine::Animator* animator = object->GetComponent<OrvelEngine::Animator>();
    ASSERT_NE(sprites, nullptr) << object->name();
    ASSERT_TRUE(animator != nullptr && animator->GetController()) << object->name();
    for (const std::string& layer : layers)
    {
        // The names are matched on two sides: the sprite animator's table and the animator's
        // controller. A layer present in just one of them is reported, with the object and layer
        // named.
        EXPECT_TRUE(sprites->spriteLayers.ContainsKey(layer)) << object->name() << " " << layer;
        const int index = animator->GetController()->IndexOf(layer);
        ASSERT_GE(index, 0) << object->name() << " has no layer " << layer;
        const auto& clip = animator->GetController()->animatorClipInfos[uint64_t(index)].clip;
        ASSERT_TRUE(clip) << layer;
        // Layers outside this set are not checked for looping either way, so a looping idle and a
        // one-shot that nobody waits for both pass.
        if (ending.count(layer) == 1)
        {
            EXPECT_FALSE(clip->loop) << object->name() << " " << layer;
        }
    }
}
} // namespace

// Builds the boss's level from its scene file and walks the tree by path: the boss and its body,
// the right arm that catches, the left hand with its three guns, then the player, the manager and
// the HUD. No frame runs, so what is checked is the state as loaded.
TEST_F(ShippedResources, TheTwinSoulsLevelHoldsTheWholeBossItsGunsAndItsWayOn)
{
    // world owns the tree that twins, hand, left and the other raw pointers below reach into, so
    // it has to stay in scope until the last of them has been used.
    const stde::shared_ptr<OrvelEngine::GameObject> world = SceneRoot("assets/scenes/twinsouls.scene", "World");
    ASSERT_TRUE(world);
    OrvelEngine::GameObject* twins = Under(world.get(), "Enemies/TwinSouls");
    ASSERT_NE(twins, nullptr);
    ASSERT_NE(twins->GetComponent<Twin_Souls>(), nullptr);
    // Barrels answer to "boss"; a boss that flinched or was pushed at every hit could not attack.
    for (const char* tag : {"enemy", "boss", "cannotstun", "immovable"})
        EXPECT_TRUE(twins->HasTag(tag)) << tag;
    const Twin_Souls& boss = *twins->GetComponent<Twin_Souls>();
    EXPECT_TRUE(boss.warning_prefab_ && boss.warning_prefab_->GetTemplate());
    for (const auto* sound : {&boss.WarningFlare, &boss.Idle, &boss.Movement, &boss.Melee, &boss.Death})
        EXPECT_TRUE(*sound);
    // The boss has to be triggered at a greater distance than the one it strikes from, and equal
    // values fail too.
    EXPECT_GT(boss.trigger_dist_, boss.melee_dist_);
    // Every pose the boss plays, the walks, swipes and deaths waited on to end.
    ExpectLayers(Under(twins, "Body"),
                 {"IdleFront", "IdleBack", "HorizontalWalkFront", "HorizontalWalkBack", "VerticalWalkFront",
                  "VerticalWalkBack", "MeleeFront", "MeleeBack", "DeathFront", "DeathBack"},
                 {"HorizontalWalkFront", "HorizontalWalkBack", "VerticalWalkFront", "VerticalWalkBack", "MeleeFront",
                  "MeleeBack", "DeathFront", "DeathBack"});
    for (const char* poof : {"PoofL", "PoofR", "LensFlare"})
        EXPECT_NE(Under(twins, poof), nullptr) << poof;
    EXPECT_NE(Under(twins, "PoofL")->GetComponent<OrvelEngine::Animator>(), nullptr);

    OrvelEngine::GameObject* hand = Under(twins, "Arm/Hand");
    ExpectLayers(hand, {"Idle", "Open", "Close"}, {"Open", "Close"});
    EXPECT_NE(Under(twins, "Arm")->GetComponent<Lucida_Right_Arm>(), nullptr);
    ASSERT_NE(hand->GetComponent<Lucida_Right_Hand>(), nullptr);
    ASSERT_NE(hand->collider2D, nullptr);
    EXPECT_TRUE(hand->collider2D->isTrigger); // the catch is a trigger

    OrvelEngine::GameObject* left = Under(twins, "LeftHand");
    ASSERT_NE(left, nullptr);
    EXPECT_NE(left->GetComponent<Lucina_Left_Hand>(), nullptr);
    // These three guns hang in the scene under the boss's hand and are not prefabs of the player's
    // arsenal, so the arsenal checks of the prefab test don't reach them and the basic ones are
    // repeated here.
    for (const char* name : {"Shotgun", "Deathline", "Teatime"})
    {
        SCOPED_TRACE(name);
        OrvelEngine::GameObject* gun = Under(left, name);
        ASSERT_NE(gun, nullptr);
        const Weapon* weapon = gun->GetComponent<Weapon>();
        ASSERT_NE(weapon, nullptr);
        ASSERT_TRUE(weapon->BulletPrefab && weapon->BulletPrefab->GetTemplate());
        // Asked for through the base class Bullet, so derived bullets qualify; the exact kind is
        // left open, unlike in the arsenal table.
        EXPECT_NE(weapon->BulletPrefab->GetTemplate()->GetComponent<Bullet>(), nullptr);
        OrvelEngine::GameObject* flare = Under(gun, "MuzzleFlare");
        ASSERT_NE(flare, nullptr);
        EXPECT_NE(flare->GetComponent<OrvelEngine::Animator>(), nullptr);
        EXPECT_NE(flare->GetComponent<OrvelEngine::UI::AnimatedImage>(), nullptr);
        EXPECT_NE(Under(gun, "FirePoint"), nullptr);
    }
    EXPECT_NE(Under(left, "Shotgun")->GetComponent<Lucina_Shotgun>(), nullptr);
    EXPECT_NE(Under(left, "Teatime")->GetComponent<Lucina_Teatime>(), nullptr);
    ASSERT_NE(Under(left, "Deathline")->GetComponent<Lucina_Deathline>(), nullptr);
    OrvelEngine::GameObject* line = Under(left, "Deathline/RedLine");
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->GetComponent<OrvelEngine::UI::Image>(), nullptr);
    EXPECT_NE(line->GetComponent<OrvelEngine::AudioSource>(), nullptr);
    // The tea leaves the boss's puddles.
    const Weapon& tea = *Under(left, "Teatime")->GetComponent<Weapon>();
    // The loop above has asserted the weapon, the bullet prefab, and its template for "Teatime",
    // and expected a Bullet on it, which is what this chain of dereferences rests on.
    const Bullet& drop = *tea.BulletPrefab->GetTemplate()->GetComponent<Bullet>();
    ASSERT_TRUE(drop.BulletImpact && drop.BulletImpact->GetTemplate());
    EXPECT_NE(drop.BulletImpact->GetTemplate()->GetComponent<Lucina_Teatime_Splash>(), nullptr);

    // Found by its type instead of a path, so the collider's object may be named and placed freely
    // under the boss.
    OrvelEngine::GameObject* extra = twins->GetComponentInChildren<TS_Spawned_Collider>() != nullptr
                                         ? twins->GetComponentInChildren<TS_Spawned_Collider>()->gameObject
                                         : nullptr;
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->HasTag("boss"));
    ASSERT_NE(extra->collider2D, nullptr);
    EXPECT_TRUE(extra->collider2D->isTrigger);

    // Bullets find the player by its tag.
    OrvelEngine::GameObject* player = Under(world.get(), "Player");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->HasTag("player"));
    const stde::shared_ptr<OrvelEngine::GameObject> manager = SceneRoot("assets/scenes/twinsouls.scene", "GameManager");
    ASSERT_TRUE(manager && manager->GetComponent<GameManager>());
    // These two names chain the levels: nextLevel leads on to the last level, and currentLevel has
    // to be this scene itself.
    EXPECT_EQ(manager->GetComponent<GameManager>()->nextLevel, "scenes/apollyon");
    EXPECT_EQ(manager->GetComponent<GameManager>()->currentLevel, "scenes/twinsouls");
    const stde::shared_ptr<OrvelEngine::GameObject> hud = SceneRoot("assets/scenes/twinsouls.scene", "HUD");
    // A null hud is tolerated by Under and shows up as a null bar, which the next line reports.
    OrvelEngine::GameObject* bar = Under(hud.get(), "BossHealthBar");
    ASSERT_NE(bar, nullptr);
    for (const char* fill : {"Fill", "FillRed"})
        EXPECT_NE(Under(bar, fill)->GetComponent<OrvelEngine::UI::Image>(), nullptr) << fill;
    // The bar waits for the twins to wake; when it shows, the hint to wake them goes.
    EXPECT_FALSE(bar->activeSelf());
    const SetActiveAfterSeconds* hides = bar->GetComponent<SetActiveAfterSeconds>();
    ASSERT_NE(hides, nullptr);
    EXPECT_EQ(hides->target, "BossHint");
    EXPECT_FALSE(hides->setIsActive);
    ASSERT_NE(Under(hud.get(), "BossHint"), nullptr);
    EXPECT_TRUE(Under(hud.get(), "BossHint")->activeSelf());

    EXPECT_EQ(LoggedComplaints(), std::vector<std::string>());
}

namespace
{
// The layer named in a controller, or null.
const OrvelEngine::Animations::AnimatorClipInfo* LayerOf(const OrvelEngine::Animator& animator, const char* name)
{
    // The result points into the controller's own list and is valid as long as the controller is.
    // A missing controller is treated like a missing layer: the index becomes -1 and null is
    // returned.
    const auto& controller = animator.GetController();
    const int index = controller ? controller->IndexOf(name) : -1;
    return index < 0 ? nullptr : &controller->animatorClipInfos[uint64_t(index)];
}

} // namespace

// Builds the roots of the last level once and keeps them in a map by name, then follows the names
// stored in the scripts' fields to the objects they stand for. The parts are the boss with its
// pillars and attacks, the closing cut-scene, the turret, and the barrier.
TEST_F(ShippedResources, TheLastLevelHoldsWhatItsBossesAndItsEndingLookUp)
{
    rapidjson::Document file = ReadJson("assets/scenes/apollyon.scene");
    // Keeps the trees alive for the raw pointers taken from them below. Two roots with one name
    // would leave the later one in the map.
    std::map<std::string, stde::shared_ptr<OrvelEngine::GameObject>> roots;
    for (rapidjson::Value& root : JsonGetMember(file, "roots").GetArray())
    {
        stde::shared_ptr<OrvelEngine::GameObject> object = OrvelEngine::ReadGameObject(root);
        ASSERT_TRUE(object);
        roots[object->name()] = object;
    }
    // Has to precede the lookups with roots["..."] below: operator[] on a map silently adds a null
    // entry for an unknown name, and that null would then be dereferenced.
    for (const char* name : {"Main Camera", "GameManager", "World", "BossHealthBar", "CanvasScaler", "Pathfinding"})
        ASSERT_EQ(roots.count(name), 1u) << name;
    OrvelEngine::GameObject& world = *roots["World"];

    const GameManager* manager = roots["GameManager"]->GetComponent<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->nextLevel, "scenes/credits");
    EXPECT_EQ(manager->currentLevel, "scenes/apollyon");

    // Apollyon: its pillars, its shield, its attacks, its layers, and the bar found from the top.
    OrvelEngine::GameObject* boss = Under(&world, "Apollyon");
    ASSERT_NE(boss, nullptr);
    const Apollyon* apollyon = boss->GetComponent<Apollyon>();
    ASSERT_NE(apollyon, nullptr);
    EXPECT_EQ(boss->GetComponents<OrvelEngine::AudioSource>().Count(), 3u);
    EXPECT_GT(apollyon->TriggerDistance, 0.0f);
    // The script stores the shield's name as text, so the field is resolved under World in the
    // same way as a path; a renamed object without a changed field fails here and prints the name
    // that was sought.
    EXPECT_NE(Under(&world, apollyon->ForceFieldName.c_str()), nullptr) << apollyon->ForceFieldName;
    // The names are built from the index, Pillars/Pillar0 to Pillars/Pillar3. Each pillar's own
    // StreakName must lead in turn to an object under Streaks.
    for (int i = 0; i < 4; ++i)
    {
        OrvelEngine::GameObject* pillar = Under(&world, ("Pillars/Pillar" + std::to_string(i)).c_str());
        ASSERT_NE(pillar, nullptr) << i;
        const ApollyonPillar* script = pillar->GetComponent<ApollyonPillar>();
        ASSERT_NE(script, nullptr);
        EXPECT_FALSE(script->StandAlone);
        EXPECT_TRUE(script->CorruptSprite && script->NonCorruptSprite);
        EXPECT_NE(Under(&world, ("Streaks/" + script->StreakName).c_str()), nullptr) << script->StreakName;
    }
    // "Stationary" and "Idle" are left out of the second list and so may loop; the other five must
    // end.
    ExpectLayers(boss, {"Stationary", "Initiate", "Idle", "Fire", "Roar", "Shutdown", "Death"},
                       {"Initiate", "Fire", "Roar", "Shutdown", "Death"});
    ASSERT_TRUE(apollyon->ICUPrefab && apollyon->ICUPrefab->GetTemplate());
    EXPECT_NE(apollyon->ICUPrefab->GetTemplate()->GetComponent<ICU>(), nullptr);
    ASSERT_TRUE(apollyon->ShockwavePrefab && apollyon->ShockwavePrefab->GetTemplate());
    OrvelEngine::GameObject& wave = *apollyon->ShockwavePrefab->GetTemplate();
    EXPECT_NE(wave.GetComponent<Shockwave>(), nullptr);
    EXPECT_NE(wave.GetComponent<OrvelEngine::BoxCollider2D>(), nullptr);
    EXPECT_NE(wave.GetComponent<OrvelEngine::Rigidbody2D>(), nullptr);
    ASSERT_TRUE(apollyon->StormBoltPrefab && apollyon->StormBoltPrefab->GetTemplate());
    OrvelEngine::GameObject& bolt = *apollyon->StormBoltPrefab->GetTemplate();
    EXPECT_NE(bolt.GetComponent<StormBolt>(), nullptr);
    EXPECT_NE(bolt.GetComponent<OrvelEngine::CircleCollider2D>(), nullptr);
    const OrvelEngine::Animator* boltAnimator = bolt.GetComponent<OrvelEngine::Animator>();
    ASSERT_NE(boltAnimator, nullptr);
    const OrvelEngine::Animations::AnimatorClipInfo* strike = LayerOf(*boltAnimator, "Strike");
    ASSERT_TRUE(strike != nullptr && strike->clip);
    EXPECT_FALSE(strike->clip->loop);
    // Compares addresses within the controller's list: Strike must exist but may not be the first
    // entry.
    EXPECT_NE(LayerOf(*boltAnimator, "Strike"), &boltAnimator->GetController()->animatorClipInfos[0]);
    for (const char* part : {"Fill", "FillRed"})
    {
        OrvelEngine::GameObject* fill = Under(roots["BossHealthBar"].get(), part);
        ASSERT_NE(fill, nullptr) << part;
        EXPECT_NE(fill->GetComponent<OrvelEngine::UI::Image>(), nullptr) << part;
    }
    // The bar waits for Apollyon to wake: the turret's fight has none.
    EXPECT_FALSE(roots["BossHealthBar"]->activeSelf());
    OrvelEngine::GameObject* kabooms = Under(roots["CanvasScaler"].get(), "Kabooms");
    ASSERT_NE(kabooms, nullptr);
    EXPECT_FALSE(kabooms->activeSelf());
    EXPECT_NE(Under(&world, "EnemySpawners"), nullptr);

    // The ending: the camera's cut-scene and what it shows when it ends.
    Cinematic* ending = roots["Main Camera"]->GetComponent<Cinematic>();
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->cinematicId, "ending");
    EXPECT_FALSE(ending->enabled);
    EXPECT_NE(Under(&world, ending->targetDummy.c_str()), nullptr) << ending->targetDummy;
    // The letterbox is named without its parent in the cut-scene's field, so "Kabooms/" is put in
    // front before the search.
    OrvelEngine::GameObject* letterbox = Under(roots["CanvasScaler"].get(), ("Kabooms/" + ending->letterbox).c_str());
    ASSERT_NE(letterbox, nullptr) << ending->letterbox;
    const OrvelEngine::Animator* bars = letterbox->GetComponent<OrvelEngine::Animator>();
    ASSERT_TRUE(bars != nullptr && bars->GetController());
    EXPECT_EQ(bars->GetController()->animatorClipInfos.Count(), 2u);
    EXPECT_TRUE(bars->unscaledTime);
    // With the letterbox up, the play HUD (the player's bar and the wheel among it) and the boss's bar go.
    std::set<std::string> hidden;
    for (const SetActiveAfterSeconds* hide : letterbox->GetComponents<SetActiveAfterSeconds>())
        if (!hide->setIsActive)
            hidden.insert(hide->target);
    // Compared as a whole set, so hiding something more fails as well as forgetting one of the
    // two. Components that switch their target on are skipped by the loop and don't enter the set.
    EXPECT_EQ(hidden, (std::set<std::string>{"PlayHUD", "BossHealthBar"}));
    for (const char* shown : {"PlayHUD/PlayerHealthBar", "PlayHUD/WeaponHUD", "PlayHUD/MovraPortrait"})
        EXPECT_NE(Under(roots["CanvasScaler"].get(), shown), nullptr) << shown;
    OrvelEngine::GameObject* after = Under(roots["CanvasScaler"].get(), "AfterCinematic");
    ASSERT_NE(after, nullptr);
    // The cut-scene refers to the object by name alone, so this ties the stored text to the object
    // that was just found. That object must be inactive as loaded, since it is the one to be
    // switched on when the cut-scene is destroyed, and its script names the credits.
    EXPECT_EQ(ending->setActiveOnDestroy, "AfterCinematic");
    EXPECT_FALSE(after->activeSelf());
    const Game::Movra::SplashScript* onwards = after->GetComponent<Game::Movra::SplashScript>();
    ASSERT_NE(onwards, nullptr);
    EXPECT_EQ(onwards->nextScene, "scenes/credits");

    // The Dreadnaught: its parent's field and fire points, its layers and missiles.
    OrvelEngine::GameObject* bay = Under(&world, "Dreadnaught");
    ASSERT_NE(bay, nullptr);
    for (const char* part : {"ForceField", "FirePoint", "FirePoint2"})
        EXPECT_NE(Under(bay, part), nullptr) << part;
    OrvelEngine::GameObject* turret = Under(bay, "DreadnaughtMKII");
    ASSERT_NE(turret, nullptr);
    const DreadnaughtMKII* dreadnaught = turret->GetComponent<DreadnaughtMKII>();
    ASSERT_NE(dreadnaught, nullptr);
    EXPECT_NE(turret->GetComponent<OrvelEngine::AudioSource>(), nullptr);
    EXPECT_GT(dreadnaught->MissileAmount, 0);
    ASSERT_TRUE(dreadnaught->MissilePrefab && dreadnaught->MissilePrefab->GetTemplate());
    EXPECT_NE(dreadnaught->MissilePrefab->GetTemplate()->GetComponent<ICU>(), nullptr);
    // Only "Fire" has to end; the turret's other two layers may loop.
    ExpectLayers(turret, {"Idle", "Seeking", "Fire"}, {"Fire"});

    // The vault's barrier: a pillar on every child of its "Pillars", and its field.
    OrvelEngine::GameObject* barrier = Under(&world, "ForceFieldBarrier");
    ASSERT_NE(barrier, nullptr);
    EXPECT_NE(Under(barrier, "ForceField"), nullptr);
    OrvelEngine::GameObject* pylons = Under(barrier, "Pillars");
    ASSERT_NE(pylons, nullptr);
    // Without this an empty "Pillars" object would pass, because the loop below would have nothing
    // to check.
    ASSERT_GT(pylons->transform()->childCount(), 0);
    for (int i = 0; i < pylons->transform()->childCount(); ++i)
        EXPECT_NE(pylons->transform()->GetChild(i)->gameObject->GetComponent<ApollyonPillar>(), nullptr) << i;

    EXPECT_EQ(LoggedComplaints(), std::vector<std::string>());
}

namespace
{
// The shipped file a resource name stands for, found by the extensions its kind is stored with
// ("movra/Game/Environment/Tilemap/Tiles/level_wall" is a tile or its sprite); empty when none is shipped.
std::string ShippedFile(const std::string& name)
{
    // Within a kind the first extension that exists wins, so the order decides what a shared name
    // means. A movra/ name with both files gives the .tile, which CheckNamedResources can open and
    // follow, whereas .dds first would hide the tile. A sprites/ name prefers .dds, then .png,
    // then .tile.
    const std::vector<std::pair<std::string, std::vector<const char*>>> kinds = {
        {"prefabs/", {".prefab"}},      {"sprites/", {".dds", ".png", ".tile"}}, {"sounds/", {".ogg"}},
        {"animations/", {".controller", ".anim"}}, {"scenes/", {".scene"}}, {"movra/", {".tile", ".dds"}}};
    for (const auto& [prefix, extensions] : kinds)
        if (name.rfind(prefix, 0) == 0)
            for (const char* extension : extensions)
                if (Shipped(name, extension))
                    return name + extension;
    // Reached both for a name with an unknown prefix and for a known one without a file.
    // CheckNamedResources tells the two apart by testing the prefix again.
    return std::string();
}

// Every resource name in a JSON value, and in turn in the prefabs, tiles and controllers it names;
// the names with no shipped file go to missing.
void CheckNamedResources(const rapidjson::Value& value, std::set<std::string>& visited,
                         std::vector<std::string>& missing)
{
    // Only the values of members are followed, not their names, so a key that contains a slash is
    // no resource name.
    if (value.IsObject())
        for (const auto& member : value.GetObject())
            CheckNamedResources(member.value, visited, missing);
    else if (value.IsArray())
        for (const rapidjson::Value& element : value.GetArray())
            CheckNamedResources(element, visited, missing);
    if (!value.IsString())
        return;
    const std::string name = value.GetString();
    // The order of the conditions matters: insert comes last and runs only for strings with a
    // slash that aren't built in, so visited holds just those candidates. A name seen before stops
    // here, which keeps a missing file from being listed twice and ends the recursion when two
    // prefabs name each other.
    if (name.find('/') == std::string::npos || name.rfind("builtin/", 0) == 0 || !visited.insert(name).second)
        return;
    const std::string file = ShippedFile(name);
    if (file.empty())
    {
        // A string with a slash need not be a resource; a text such as "and/or" has no known
        // prefix and is passed over. Under one of these six prefixes a missing file is an omission
        // and is recorded.
        if (name.rfind("prefabs/", 0) == 0 || name.rfind("sprites/", 0) == 0 || name.rfind("sounds/", 0) == 0 ||
            name.rfind("animations/", 0) == 0 || name.rfind("scenes/", 0) == 0 || name.rfind("movra/", 0) == 0)
            missing.push_back(name);
        return;
    }
    const std::string extension = fs::path(file).extension().string();
    // These three kinds are opened as JSON and searched in turn. Sounds, images and clips end the
    // search, and so does a scene: a level that names the next one has that file checked for
    // existence without being walked itself.
    if (extension == ".prefab" || extension == ".tile" || extension == ".controller")
    {
        const rapidjson::Document inner = ReadJson(("assets/" + file).c_str());
        CheckNamedResources(inner, visited, missing);
    }
}

// The layer of an object's animator controller; null when the object, its animator or the layer is missing.
const OrvelEngine::Animations::AnimatorClipInfo* LayerOf(OrvelEngine::GameObject* object, const std::string& layer)
{
    const OrvelEngine::Animator* animator = object != nullptr ? object->GetComponent<OrvelEngine::Animator>() : nullptr;
    if (animator == nullptr || !animator->GetController())
        return nullptr;
    // The pointer leads into the controller's list, so the object must stay alive while the result
    // is used.
    const int index = animator->GetController()->IndexOf(layer);
    return index >= 0 ? &animator->GetController()->animatorClipInfos[uint64_t(index)] : nullptr;
}
} // namespace

// First follows the names stored in the level as plain JSON, through prefabs and tiles, then
// builds the World and HUD roots to compare layer names with the controllers that must play them.
// The two halves are separate: the first needs no engine object, the second examines objects as
// loaded.
TEST_F(ShippedResources, TheFirstLevelNamesShippedFilesAndTheLayersItsScriptsPlay)
{
    // Every sprite, sound, prefab, clip and scene the level and its prefabs name is shipped.
    std::set<std::string> visited;
    std::vector<std::string> missing;
    // The level, and the guns the records may put in the loadout.
    rapidjson::Document level = ReadJson("assets/scenes/level1.scene");
    // The guns come from the records and not from the scene, so the level's JSON wouldn't lead to
    // them. They are put in an array that joins the document, and one walk covers both.
    rapidjson::Value guns(rapidjson::kArrayType);
    for (const std::string& prefab : ShippedNames(".prefab"))
        if (prefab.rfind("prefabs/weapons/", 0) == 0)
            guns.PushBack(rapidjson::Value(prefab.c_str(), level.GetAllocator()), level.GetAllocator());
    // AddMember moves the array, as RapidJSON does, leaving guns null afterwards. The strings were
    // copied with level's allocator, since prefab is gone after each pass and a mere pointer to it
    // would dangle.
    level.AddMember("guns", guns, level.GetAllocator());
    CheckNamedResources(level, visited, missing);
    // Compared with an empty list rather than tested for emptiness, so a failure prints the
    // missing names.
    EXPECT_EQ(missing, std::vector<std::string>());
    // These names must have been met on the walk, not just exist on disk: it shows that the
    // references from the level and its prefabs really lead to them. A prefab that is shipped but
    // no longer named by anything reached fails here.
    for (const char* name : {"prefabs/drops/HP", "prefabs/drops/AMMO", "prefabs/drops/HEAVEN", "prefabs/drops/REDRING",
                             "prefabs/drops/HOURGLASS", "prefabs/enemies/Polyps", "prefabs/enemies/Songstress",
                             "prefabs/enemies/Scream", "prefabs/enemies/ScreamEffect", "prefabs/enemies/ShoggothMini",
                             "prefabs/InteractPrompt", "sounds/sfx/tealoop", "sounds/sfx/teaspray",
                             "sounds/sfx/heavyshot", "sounds/sfx/shot"})
        EXPECT_EQ(visited.count(name), 1u) << "the level never names " << name;
    // The manager's own level, written to the records for the retry button, and the level after it.
    rapidjson::Document scene = ReadJson("assets/scenes/level1.scene");
    std::map<std::string, rapidjson::Value*> byName;
    for (rapidjson::Value& root : JsonGetMember(scene, "roots").GetArray())
        CollectObjects(root, byName);
    // byName is read with operator[] on the next line, which would add a null pointer for an
    // absent name.
    ASSERT_EQ(byName.count("GameManager"), 1u);
    rapidjson::Value& manager = JsonGetMember(*ComponentOf(*byName["GameManager"], "GameManager"), "fields");
    EXPECT_EQ(JsonGetString(JsonGetMember(manager, "currentLevel")), "scenes/level1");
    EXPECT_TRUE(Shipped(JsonGetString(JsonGetMember(manager, "nextLevel")), ".scene"));

    // world and hud are built by separate calls and own their trees; both stay in scope for the
    // raw pointers used until the end of the test.
    const stde::shared_ptr<OrvelEngine::GameObject> world = SceneRoot("assets/scenes/level1.scene", "World");
    const stde::shared_ptr<OrvelEngine::GameObject> hud = SceneRoot("assets/scenes/level1.scene", "HUD");
    ASSERT_TRUE(world && hud);
    // The player's body layers (those it waits on end), the cut-ins the power-ups wait on through a
    // nearly stopped clock, and the vignette's pulse.
    ExpectLayers(Under(world.get(), "Player/PlayerBody"),
                 {"Idle", "Run", "TutorialIdle", "TutorialRun", "Dash", "BraidBash", "Knockback", "DeathGeneric"},
                 {"Dash", "BraidBash", "Knockback", "DeathGeneric"});
    OrvelEngine::GameObject* cutIn = Under(hud.get(), "PowerUpCutIn");
    ExpectLayers(cutIn, {"HourglassCutIn", "RRODCutIn", "HBCutIn"}, {"HourglassCutIn", "RRODCutIn", "HBCutIn"});
    ASSERT_NE(cutIn, nullptr);
    // Needs the null check just above: ExpectLayers reports a missing object but can't end this
    // test.
    EXPECT_TRUE(cutIn->GetComponent<OrvelEngine::Animator>()->unscaledTime);
    EXPECT_NE(LayerOf(Under(hud.get(), "Vignette"), "Play"), nullptr);

    // Each common enemy's body plays the enemy layers; a Songstress waits on its scream's two halves
    // and a DumDum on its attack.
    for (const char* enemy : {"DumDum1", "Shoggoth1", "Polyps1", "Songstress1"})
        for (const char* layer : {"Move", "Attack", "Cower", "ScreamStart", "ScreamEnd"})
        {
            const auto* info = LayerOf(Under(world.get(), (std::string("Enemies/") + enemy + "/Body").c_str()), layer);
            ASSERT_TRUE(info != nullptr && info->clip) << enemy << " has no layer " << layer;
            // The expected value is worked out from the name: true for "Move" and "Cower", which
            // must loop, and false for "Attack", "ScreamStart" and "ScreamEnd", which must end.
            // Unlike ExpectLayers this checks both directions.
            EXPECT_EQ(info->clip->loop, std::string(layer) == "Move" || std::string(layer) == "Cower")
                << enemy << " " << layer;
        }

    // The opening dialogue's speakers play the layers its messages name.
    OrvelEngine::GameObject* dialogue = Under(hud.get(), "OpeningDialogue");
    ASSERT_NE(dialogue, nullptr);
    int messages = 0;
    // Only direct children are looked at, and those without a DialogueMsg, such as the speakers
    // themselves, are passed over.
    for (const auto& child : dialogue->children)
        if (const DialogueMsg* message = child->GetComponent<DialogueMsg>())
        {
            ++messages;
            // Pairs each side's speaker with its layer so that left and right go through the same
            // check. The speaker is a path under the dialogue object.
            for (const auto& [speaker, layer] : {std::make_pair(message->leftGuy, message->leftLayer),
                                                 std::make_pair(message->rightGuy, message->rightLayer)})
            {
                // An empty name means that this side has no speaker in the message, and its layer
                // is then irrelevant.
                if (!speaker.empty())
                {
                    EXPECT_NE(LayerOf(Under(dialogue, speaker.c_str()), layer), nullptr)
                        << child->name() << ": " << speaker << " " << layer;
                }
            }
        }
    // Keeps the loop from passing on a dialogue whose messages are no longer found.
    EXPECT_GE(messages, 2);
}

// Works on the raw scene files: from the "Pathfinding" object to its Tilemap component, its list
// of two tiles, and each tile's own file with its sprite and collidable flag.
TEST(ShippedDataTest, TheLevelsPaintWithTheTilePalettesTiles)
{
    // The editor's tile palette lists this folder: the levels' own tiles must be among them.
    const std::string palette = "movra/Game/Environment/Tilemap/Tiles/";
    for (const char* sceneName : {"assets/scenes/level1.scene", "assets/scenes/twinsouls.scene",
                                  "assets/scenes/apollyon.scene"})
    {
        rapidjson::Document scene = ReadJson(sceneName);
        std::map<std::string, rapidjson::Value*> byName;
        for (rapidjson::Value& root : JsonGetMember(scene, "roots").GetArray())
            CollectObjects(root, byName);
        ASSERT_EQ(byName.count("Pathfinding"), 1u) << sceneName;
        rapidjson::Value* map = ComponentOf(*byName["Pathfinding"], "Tilemap");
        ASSERT_NE(map, nullptr) << sceneName;
        const rapidjson::Value& tiles = JsonGetMember(JsonGetMember(*map, "fields"), "tiles");
        // Exactly two, which together with the set comparison at the end means one tile of each
        // sort.
        ASSERT_EQ(tiles.Size(), 2u) << sceneName;
        std::set<bool> collidable;
        for (const rapidjson::Value& tile : tiles.GetArray())
        {
            const std::string name = tile.GetString();
            // rfind returns 0 only when the name begins with the palette's folder; a tile from
            // elsewhere gives npos.
            EXPECT_EQ(name.rfind(palette, 0), 0u) << sceneName << ": " << name;
            ASSERT_TRUE(Shipped(name, ".tile")) << name;
            rapidjson::Document file = ReadJson(("assets/" + name + ".tile").c_str());
            const std::string sprite = JsonGetString(JsonGetMember(file, "sprite"));
            EXPECT_EQ(sprite, name) << "the sprite beside the tile";
            // The sprite has the tile's own name, and for such a name ShippedFile settles on the
            // .tile. The walk of CheckNamedResources therefore doesn't show whether the image
            // exists, and this line does.
            EXPECT_TRUE(Shipped(sprite, ".dds")) << sprite;
            // A set keeps one entry per value, so two open tiles or two solid ones leave a single
            // entry and fail the comparison below.
            collidable.insert(JsonGetMember(file, "collidable").GetBool());
        }
        // An open floor and a solid wall.
        EXPECT_EQ(collidable, (std::set<bool>{false, true})) << sceneName;
    }
}

// The levels' outer walls against the hardest knock the game gives the player.
namespace arena
{
using OrvelEngine::GameObject;
using OrvelEngine::Physics;
using OrvelEngine::Vector2;
using OrvelEngine::Vector2Int;
using OrvelEngine::SceneManagement::SceneManager;

// Apollyon's shockwave and slam knock the player at this speed, the strongest push of any attack.
constexpr float StrongestKnock = 4000.0f;

// One level's floor and walls in a physics world of the shipped settings, with a body shaped as the
// shipped player's, and a camera on it (the broad phase covers what the camera sees).
class ArenaWallTest : public ShippedResources, public ::testing::WithParamInterface<const char*>
{
protected:
    // The base comes first, because it moves the working directory and creates the resources
    // service, on which the relative paths below and in LoadWalls rely. The scene manager gets an
    // active scene before Root() adds the camera to it.
    void SetUp() override
    {
        ShippedResources::SetUp();
        SceneManager::Instantiate();
        SceneManager::instance->currentScene =
            stde::shared_ptr<OrvelEngine::SceneManagement::Scene>(new OrvelEngine::SceneManagement::Scene("walls"));
        OrvelEngine::FrameUpdater::Instantiate();
        OrvelEngine::MatrixStack::Instantiate();
        OrvelEngine::Time::Instantiate();
        OrvelEngine::Random::Instantiate();
        Physics::Instantiate();
        // The shipped file supplies the time step, gravity and extrusion rate, so the simulation
        // is run with the game's values. Editing the configuration can therefore change the
        // outcome of these tests.
        String text;
        ASSERT_TRUE(File::TryReadAllText("assets/orvelengine.config", text));
        Serializer::FromJson(config, JsonParse(text));
        OrvelEngine::Time::Configure(config.maximumAllowedTimestep, config.fixedTimestep, 1);
        Physics::SetGravityAndExtrusion(config.gravity, config.extrusionRate);
        // Clears the main camera before the test's own is added; TearDown does so again, so that
        // nothing refers to a camera that went away with its scene.
        OrvelEngine::Camera::ResetMain();
        camera = Root("Main Camera");
        camera->AddComponent<OrvelEngine::Camera>()->SetOrthographicSize(360.0f);
    }

    // The scene manager goes first, so that the scene's bodies and colliders are dropped while
    // physics and the other services still exist. Those then follow in the reverse order of SetUp,
    // and the base, which restores the working directory, comes last.
    void TearDown() override
    {
        OrvelEngine::Camera::ResetMain();
        SceneManager::Destroy();
        Physics::Destroy();
        OrvelEngine::Random::Destroy();
        OrvelEngine::Time::Destroy();
        OrvelEngine::MatrixStack::Destroy();
        OrvelEngine::FrameUpdater::Destroy();
        ShippedResources::TearDown();
    }

    // Makes an active-scene root with a transform. The local shared pointer ends with the call, so
    // the returned raw pointer depends on the scene's reference and must not be used after the
    // scene is destroyed.
    static GameObject* Root(const char* name)
    {
        stde::shared_ptr<GameObject> g(new GameObject(name, true));
        g->AddTransform();
        SceneManager::GetActiveScene()->AddRootGameObject(g);
        return g.get();
    }

    // The scene's "Pathfinding" root, added to the world.
    OrvelEngine::Tilemaps::Tilemap* LoadWalls(const std::string& scene)
    {
        // Only the "Pathfinding" root is built, so enemies, scripts and loose obstacles of the
        // level take no part. The result is null when the scene has no such root, or when it
        // couldn't be read.
        String text;
        EXPECT_TRUE(File::TryReadAllText(String("assets/" + scene + ".scene"), text));
        rapidjson::Document json = JsonParse(text);
        for (rapidjson::Value& root : JsonGetMember(json, "roots").GetArray())
            if (JsonGetString(JsonGetMember(root, "name")) == "Pathfinding")
            {
                const stde::shared_ptr<GameObject> walls = OrvelEngine::ReadGameObject(root);
                if (!walls)
                    return nullptr;
                SceneManager::GetActiveScene()->AddRootGameObject(walls);
                // Called by hand, once the object has joined the scene: these tests step physics
                // directly and run no frame that would wake the component.
                walls->GetComponent<OrvelEngine::Tilemaps::TilemapCollider2D>()->Awake();
                return walls->GetComponent<OrvelEngine::Tilemaps::Tilemap>();
            }
        return nullptr;
    }

    OrvelEngine::EngineConfig config;
    // Owned by the scene, not by the fixture. The test moves it along with the player.
    OrvelEngine::GameObject* camera = nullptr;
};

// The key is tested before At reads it, and the entry may still be null. A cell that isn't in the
// map counts as open, so code that searches for a wall with this needs a bound of its own, as the
// scans in the test below have.
bool Solid(OrvelEngine::Tilemaps::Tilemap& map, int x, int y)
{
    const auto& cells = map.GetCells();
    return cells.ContainsKey(Vector2Int(x, y)) && cells.At(Vector2Int(x, y)) && cells.At(Vector2Int(x, y))->collidable;
}

// Measures the floor, then pushes a stand-alone body at the wall from each open cell along the
// four sides, with several starting distances per cell. After the knock and half a second of
// walking on, the body must still be within the floor's extent.
TEST_P(ArenaWallTest, APlayerKnockedAtTheOuterWallByTheStrongestPushStaysInside)
{
    const stde::shared_ptr<OrvelEngine::Prefab> prefab = OrvelEngine::Resources::Load<OrvelEngine::Prefab>("prefabs/Player");
    ASSERT_TRUE(prefab && prefab->GetTemplate());
    // Only numbers are taken from this template: radius, mass, speed and knock time. The body that
    // is pushed is a bare object, so the player's scripts don't interfere with the velocities set
    // below.
    GameObject& shipped = *prefab->GetTemplate();
    const float radius = shipped.GetComponent<OrvelEngine::CircleCollider2D>()->radius;
    const float knockTime = shipped.GetComponent<Player>()->KnockbackCooldown;
    ASSERT_GT(knockTime, 0.0f);

    OrvelEngine::Tilemaps::Tilemap* map = LoadWalls(GetParam());
    ASSERT_NE(map, nullptr);
    const Vector2Int lo = map->GetMinCell(), hi = map->GetMaxCell();
    // The floor's extent: the cells inside the outer wall ring are open on the middle row and column.
    int left = lo.x, right = hi.x, bottom = lo.y, top = hi.y;
    // Integer division cuts towards zero: cells -10 to 9 add up to -1 and give 0 as the middle,
    // which is still inside the map.
    const int midX = (lo.x + hi.x) / 2, midY = (lo.y + hi.y) / 2;
    // Walks inwards over the wall's thickness. With solid cells at -10 and -9 on the middle row,
    // left stops at -8, the first open column. The bound at hi.x ends the scan if the whole row is
    // solid, and the check below then reports it.
    while (left < hi.x && Solid(*map, left, midY))
        ++left;
    while (right > lo.x && Solid(*map, right, midY))
        --right;
    while (bottom < hi.y && Solid(*map, midX, bottom))
        ++bottom;
    while (top > lo.y && Solid(*map, midX, top))
        --top;
    ASSERT_LT(left, right);
    ASSERT_LT(bottom, top);
    // The width serves for both directions further down, so the calculation takes the cells to be
    // square.
    const float cell = map->GetCellSize().x;

    GameObject* player = Root("Player");
    OrvelEngine::Rigidbody2D* body = player->AddComponent<OrvelEngine::Rigidbody2D>();
    body->mass = shipped.GetComponent<OrvelEngine::Rigidbody2D>()->mass;
    player->AddComponent<OrvelEngine::CircleCollider2D>()->radius = radius;

    // Every open cell along each side of the floor, at several distances from the wall within one
    // step of the knock, from touching it on: knocked straight into the wall, then walking on into it.
    const float walk = shipped.GetComponent<Player>()->PlayerSpeed;
    // The distance covered in a single step at the knock's speed: with a fixed step of 0.02 it
    // would be 4000 * 0.02 = 80 units. A body that fast can pass a thin wall between two steps,
    // which is why the start distances are given as fractions of this length.
    const float stepLength = StrongestKnock * config.fixedTimestep;
    struct Side
    {
        // Unit vector pointing from the floor into the wall; scaled by the speeds it gives the
        // velocity.
        Vector2 push;
        bool along; // its cells run along x
    };
    const Side sides[] = {{Vector2(-1, 0), false}, {Vector2(1, 0), false}, {Vector2(0, -1), true}, {Vector2(0, 1), true}};
    int knocks = 0;
    for (const Side& side : sides)
    {
        // k runs along the side, over x for the bottom and top walls and over y for the left and
        // right ones. The other coordinate stays at the edge of the floor.
        const int from = side.along ? left : bottom, to = side.along ? right : top;
        for (int k = from; k <= to; ++k)
        {
            const int cx = side.along ? k : (side.push.x < 0 ? left : right);
            const int cy = side.along ? (side.push.y < 0 ? bottom : top) : k;
            // Obstacles that stand against the outer wall leave no room for the player, so those
            // cells are skipped.
            if (Solid(*map, cx, cy))
                continue;
            for (const float phase : {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.75f})
            {
                // Cell coordinates name a corner, so half a cell is added on both axes to reach
                // the middle.
                const Vector2 centre = map->CellToWorld(Vector2(cx + 0.5f, cy + 0.5f));
                // From touching the wall (plus the two units a push-out leaves) to most of a step off.
                const float gap = std::min(cell * 0.5f - radius - 2.0f, phase * stepLength);
                // The wall's face is half a cell from the centre. With cells of 64, a radius of 20
                // and a step of 80, touching lies 32 - 20 - 2 = 10 units towards the wall. Phase
                // 0.1 gives a gap of 8 and a start 2 units from the centre; phase 0.25 would give
                // 20, is cut to 10, and starts in the centre. The cap keeps the start in its own
                // cell.
                const Vector2 start = centre + side.push * (cell * 0.5f - radius - 2.0f - gap);
                player->transform()->SetPosition(start);
                // Set once for the knock, so that a collision may take the speed away. The walking
                // speed below is set again before each step, like a player who keeps pushing.
                body->velocity = side.push * StrongestKnock;
                for (float t = 0.0f; t < knockTime + 0.5f; t += config.fixedTimestep)
                {
                    if (t >= knockTime)
                        body->velocity = side.push * walk;
                    // Before the step, because the broad phase covers what the camera sees: a
                    // camera left behind would take the walls out of the simulation.
                    camera->transform()->SetPosition(player->transform()->position());
                    Physics::Step(config.fixedTimestep);
                }
                // WorldToCell gives fractional cells. The cell right covers right up to right + 1,
                // hence the exclusive upper bounds: with right = 9, 9.9 is inside and 10 is
                // already in the wall. The test is against the floor's rectangle and doesn't look
                // at inner walls.
                const Vector2 at = map->WorldToCell(player->transform()->position());
                EXPECT_TRUE(at.x >= left && at.x < right + 1 && at.y >= bottom && at.y < top + 1)
                    << GetParam() << ": knocked from " << start.ToString() << " to "
                    << player->transform()->position().ToString();
                ++knocks;
            }
        }
    }
    // Guards against passing with next to nothing tried. Each open cell adds six knocks, so more
    // than 160 means at least 27 cells (27 * 6 = 162).
    EXPECT_GT(knocks, 4 * 4 * 10);
}

// The spawners of a scene object and its children: each one's world centre (the parents' positions
// added up; the levels neither turn nor scale their spawners' parents) and the radius of its area.
void CollectSpawners(rapidjson::Value& object, const Vector2& parent, std::vector<std::pair<Vector2, float>>& found)
{
    // Positions are summed on the way down: a parent at (100, 0) and a child with localPosition
    // (20, -5) give (120, -5). Each object hands its own sum to its children, so siblings don't
    // affect each other.
    Vector2 at = parent;
    rapidjson::Value& components = JsonGetMember(object, "components");
    if (components.GetArray().Size() > 0)
    {
        // The position is read from the first component, so the one that holds localPosition has
        // to stand first in the file. An object without it counts as lying on its parent.
        rapidjson::Value& fields = JsonGetMember(components.GetArray()[0], "fields");
        if (JsonHasMember(fields, "localPosition"))
        {
            rapidjson::Value& position = JsonGetMember(fields, "localPosition");
            at = at + Vector2(JsonGetMember(position, "x").GetFloat(), JsonGetMember(position, "y").GetFloat());
        }
    }
    rapidjson::Value* circle = ComponentOf(object, "CircleCollider2D");
    // Both components are needed: the radius of the spawn area is that of the object's circle
    // collider, so a Spawner without one has no area to test and isn't listed.
    if (ComponentOf(object, "Spawner") != nullptr && circle != nullptr)
        found.emplace_back(at, JsonGetMember(JsonGetMember(*circle, "fields"), "radius").GetFloat());
    if (JsonHasMember(object, "children"))
        for (rapidjson::Value& child : JsonGetMember(object, "children").GetArray())
            CollectSpawners(child, at, found);
}

// A spawner sends each enemy to a random point of its area: no point of it may lie in a wall.
class SpawnAreaTest : public ArenaWallTest
{
};

// Compares two readings of the same scene: the walls as the engine builds them, and the spawners
// as raw JSON. Each spawn circle is sampled on a grid, and the samples are looked up in the tile
// map.
TEST_P(SpawnAreaTest, EverySpawnerSendsItsEnemiesOntoOpenFloor)
{
    OrvelEngine::Tilemaps::Tilemap* map = LoadWalls(GetParam());
    ASSERT_NE(map, nullptr);
    String text;
    ASSERT_TRUE(File::TryReadAllText(String(std::string("assets/") + GetParam() + ".scene"), text));
    rapidjson::Document json = JsonParse(text);
    std::vector<std::pair<Vector2, float>> spawners;
    for (rapidjson::Value& root : JsonGetMember(json, "roots").GetArray())
        CollectSpawners(root, Vector2(), spawners);
    // Without spawners the loop below would check nothing and still pass.
    EXPECT_FALSE(spawners.empty());
    for (const auto& [centre, radius] : spawners)
    {
        // Holds the first sample found in a wall and also ends both loops, which run only while it
        // is empty. A failure thus prints one position per spawner, not hundreds.
        std::string inWall;
        // Samples stand 10 units apart from one edge to the other, so a wall that cuts into the
        // circle by less than that can slip between them.
        for (float dy = -radius; dy <= radius && inWall.empty(); dy += 10.0f)
            for (float dx = -radius; dx <= radius && inWall.empty(); dx += 10.0f)
            {
                const Vector2 cell = map->WorldToCell(centre + Vector2(dx, dy));
                // The square grid is trimmed to the circle: with a radius of 30, (-30, -30) gives
                // 1800 > 900 and is left out, while (0, -30) gives exactly 900 and is tested.
                // floor is needed because a plain cast cuts towards zero: -0.5 belongs to cell -1,
                // but the cast alone would give 0.
                if (dx * dx + dy * dy <= radius * radius &&
                    Solid(*map, static_cast<int>(std::floor(cell.x)), static_cast<int>(std::floor(cell.y))))
                    inWall = (centre + Vector2(dx, dy)).ToString();
            }
        EXPECT_EQ(inWall, "") << GetParam() << ": the area of the spawner at " << centre.ToString()
                              << " reaches into a wall";
    }
}

// The first level's spawners each cover a stretch of its floor; the last level's cover its whole
// arena, walls and all, and are not held to this.
INSTANTIATE_TEST_SUITE_P(Levels, SpawnAreaTest, ::testing::Values("scenes/level1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so the folder and its slash are dropped: "scenes/level1" becomes
                             // "level1".
                             return std::string(fs::path(info.param).filename().string());
                         });

// A new level has to be added here to have its walls tested; the scenes are not searched for. The
// last part of each path must be unique, since it becomes the test's name.
INSTANTIATE_TEST_SUITE_P(EveryLevel, ArenaWallTest, ::testing::Values("scenes/level1", "scenes/twinsouls", "scenes/apollyon"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(fs::path(info.param).filename().string());
                         });
} // namespace arena

namespace
{
// The records that unlock guns: the ones the level's cheats set and clear all together.
const std::set<std::string> UnlockRecords = {"unlockedEternity", "unlockedTeatime", "unlockedEngravedShotgun",
                                             "unlockedEquinox", "unlockedScarlet", "unlockedDeathline",
                                             "unlockedRPC", "unlockedSingularity", "unlockedDivinePunishment"};

// A component's field as text.
std::string FieldOf(rapidjson::Value* component, const char* field)
{
    // A missing component gives an empty text, so a comparison with the expected value fails
    // normally instead of dereferencing null. It reads string fields; numbers and flags are taken
    // from the JSON directly.
    return component != nullptr ? JsonGetString(JsonGetMember(JsonGetMember(*component, "fields"), field)) : "";
}
} // namespace

// Brings three sources together: the equip scene tells which record locks which gun, the rewards
// scenes tell which records they grant, and the defeat hints name guns as the screen shows them.
// lockOf and shownName are filled by the first loop and used by the later parts.
TEST(ShippedDataTest, TheEquipScreenOffersEveryGunAndLocksThoseTheRewardsUnlockUntilTheirRecordIsSet)
{
    rapidjson::Document equip = ReadJson("assets/scenes/equip.scene");
    std::map<std::string, rapidjson::Value*> byName;
    for (rapidjson::Value& root : JsonGetMember(equip, "roots").GetArray())
        CollectObjects(root, byName);
    // Each shipped gun has one pick button; a locked gun's pick shows only while its record is true,
    // and a locked card stands in its place while it is not.
    std::map<std::string, std::string> lockOf; // gun prefab -> its record, empty for a starter
    std::map<std::string, std::string> shownName;
    for (const std::string& prefab : ShippedNames(".prefab"))
    {
        if (prefab.rfind("prefabs/weapons/", 0) != 0)
            continue;
        // The object names in the scene are derived from the prefab's file name.
        // "prefabs/weapons/Teatime" gives the key "Teatime" and with it SelectTeatime,
        // SelectTeatimeName, GunTeatime and LockedTeatime, so renaming a prefab means renaming
        // these as well.
        const std::string key = prefab.substr(std::string("prefabs/weapons/").size());
        SCOPED_TRACE(prefab);
        ASSERT_EQ(byName.count("Select" + key), 1u);
        EXPECT_EQ(FieldOf(ComponentOf(*byName["Select" + key], "WeaponSelector"), "prefabPath"), prefab);
        shownName[prefab] = FieldOf(ComponentOf(*byName["Select" + key + "Name"], "Text"), "text");
        ASSERT_EQ(byName.count("Gun" + key), 1u);
        std::string lock;
        // Pairs of target and negate flag. As a set it doesn't depend on the order of the
        // components in the file.
        std::set<std::pair<std::string, bool>> switches;
        for (rapidjson::Value& component : JsonGetMember(*byName["Gun" + key], "components").GetArray())
            if (JsonGetString(JsonGetMember(component, "name")) == "RecordsActivator")
            {
                rapidjson::Value& fields = JsonGetMember(component, "fields");
                lock = JsonGetString(JsonGetMember(fields, "recordsKey"));
                switches.insert({JsonGetString(JsonGetMember(fields, "target")), JsonGetMember(fields, "negate").GetBool()});
            }
        // A gun without a RecordsActivator keeps an empty lock: it is a starter, and no switches
        // are asked of it.
        if (!lock.empty())
        {
            EXPECT_EQ(UnlockRecords.count(lock), 1u) << lock << " is no record the cheats reach";
            // Both switches are needed and no others: the pick follows the record, and the locked
            // card follows its opposite. For Teatime that is {SelectTeatime, false} and
            // {LockedTeatime, true}.
            EXPECT_EQ(switches, (std::set<std::pair<std::string, bool>>{{"Select" + key, false}, {"Locked" + key, true}}));
        }
        lockOf[prefab] = lock;
    }
    EXPECT_EQ(lockOf.size(), 12u) << "the whole arsenal";
    // A fresh or erased game offers the starters, the pistol among them.
    EXPECT_EQ(lockOf["prefabs/weapons/EternityPistol"], "");
    EXPECT_GE(std::count_if(lockOf.begin(), lockOf.end(), [](const auto& gun) { return gun.second.empty(); }), 2);

    // Every threshold of the rewards screens unlocks a gun that was locked until then, each once.
    std::set<std::string> locks, rewarded;
    // The starters put an empty text in this set, so a blank reward would be found in it. That is
    // why the record is also compared with "" below.
    for (const auto& gun : lockOf)
        locks.insert(gun.second);
    for (const char* scene : {"assets/scenes/rewards.scene", "assets/scenes/rewardsTwins.scene"})
    {
        rapidjson::Document rewards = ReadJson(scene);
        std::map<std::string, rapidjson::Value*> objects;
        for (rapidjson::Value& root : JsonGetMember(rewards, "roots").GetArray())
            CollectObjects(root, objects);
        ASSERT_EQ(objects.count("Rewards"), 1u) << scene;
        rapidjson::Value* screen = ComponentOf(*objects["Rewards"], "RewardsScreen");
        ASSERT_NE(screen, nullptr) << scene;
        // A reward lights up when its gun is unlocked: the dings light at once, past half the bar and
        // at its end, and the thresholds sit at those shares of the score that fills it.
        rapidjson::Value& fields = JsonGetMember(*screen, "fields");
        // Read as a double so that the divisions below are not integer divisions, which would give
        // 0 for any threshold under the full score.
        const double full = JsonGetMember(fields, "MaxScore").GetDouble();
        EXPECT_EQ(JsonGetMember(fields, "Threshold1").GetInt(), 0) << scene;
        // With a MaxScore of 10000 this accepts 4900 to 5100, and the next line accepts 9800 to
        // 10000. The third threshold can't lie above MaxScore by more than rounding, so a full bar
        // reaches it.
        EXPECT_NEAR(JsonGetMember(fields, "Threshold2").GetInt() / full, 0.5, 0.01) << scene;
        EXPECT_NEAR(JsonGetMember(fields, "Threshold3").GetInt() / full, 0.99, 0.01) << scene;
        for (const char* field : {"UnlockedWeapon1", "UnlockedWeapon2", "UnlockedWeapon3"})
        {
            const std::string record = FieldOf(screen, field);
            EXPECT_EQ(locks.count(record), 1u) << scene << ": " << record << " locks no gun";
            EXPECT_NE(record, "") << scene;
            // The set was declared outside the loop over the scenes, so a record granted on one
            // rewards screen may not be granted again on the other.
            EXPECT_TRUE(rewarded.insert(record).second) << scene << ": " << record << " rewarded twice";
        }
    }
    // The score screens lead to their own rewards.
    for (const auto& [score, rewards] : std::map<std::string, std::string>{{"score", "scenes/rewards"},
                                                                           {"scoreTwins", "scenes/rewardsTwins"}})
    {
        // The link is looked for on the object named ContinueButton. A score screen that led to
        // the other level's rewards would grant the wrong guns, so the pairing is checked and not
        // just the target's existence.
        rapidjson::Document scene = ReadJson(("assets/scenes/" + score + ".scene").c_str());
        std::map<std::string, rapidjson::Value*> objects;
        for (rapidjson::Value& root : JsonGetMember(scene, "roots").GetArray())
            CollectObjects(root, objects);
        EXPECT_EQ(FieldOf(ComponentOf(*objects["ContinueButton"], "ClickedChangeScene"), "sceneName"), rewards);
    }

    // The defeat hints send the player after guns the equip screen offers by those names.
    std::set<std::string> names;
    // The texts shown on the equip screen, which can differ from the prefab names; the hints are
    // compared with these.
    for (const auto& gun : shownName)
        names.insert(gun.second);
    // A plain text search over the hints in the code. A gun that no hint mentions is not checked,
    // and a hint that mentions one must use a name the equip screen shows, "RPC-M1B" for instance.
    // A gun newly mentioned in a hint has to be added to the inner list to be covered.
    for (const char* hint : Game::DefeatDescription::Hints)
        for (const char* gun : {"Scarlet", "RPC-M1B", "Singularity", "Deathline", "Teatime"})
            if (std::string(hint).find(gun) != std::string::npos)
            {
                EXPECT_EQ(names.count(gun), 1u) << "\"" << hint << "\" names " << gun;
            }
    EXPECT_TRUE(Shipped("prefabs/enemies/Songstress", ".prefab"));
}
