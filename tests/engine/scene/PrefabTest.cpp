/*
 * Exercises loading prefabs through the asset cache, copying their templates and placing the
 * copies in a scene. The fixture writes a bullet prefab with one child under assets and installs a
 * script factory, so that the names PrefabProbe and PrefabHolder in the JSON lead to the two
 * components defined here. The probe reports its hooks to HookLog, which the tests drain with
 * TakeHooks, and messages are drained with TakeLog. Both logs gather entries until taken, so a
 * test empties them before the step it wants to check.
 */
#include <cstdio>
#include <filesystem>

#include <rttr/registration>

#include <gtest/gtest.h>

#include "core/File.h"
#include "core/ObjectPool.h"
#include "core/Json.h"
#include "engine/runtime/AssetDatabase.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/SceneFixture.h"

namespace SceneTests
{
namespace
{
// A script that writes its lifecycle hooks to HookLog; the default Awake delivers its OnEnable.
class PrefabProbe : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit PrefabProbe(GameObject* owner) : Behavior(owner) {}

    void Awake() override
    {
        HookLog().push_back(gameObject->name() + ".Awake");
        // Comes after the log entry because the base Awake calls OnEnable at once; the other way
        // round the log would show OnEnable before Awake.
        Behavior::Awake();
    }
    void OnEnable() override { HookLog().push_back(gameObject->name() + ".OnEnable"); }
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject& newOwner) override
    {
        // The copy is built for its new owner and then takes over the state of the base class.
        // PrefabProbe has no fields of its own, so nothing else needs copying.
        stde::shared_ptr<PrefabProbe> copy = ObjectPool<PrefabProbe>::Create(&newOwner);
        CopyStateTo(*copy);
        return copy;
    }
};

// Holds a prefab the way game scripts do, in a reflected field.
class PrefabHolder : public OrvelEngine::Component
{
    RTTR_ENABLE(OrvelEngine::Component)

public:
    explicit PrefabHolder(GameObject* owner) : Component(owner) {}

    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject& newOwner) override
    {
        // Builds a fresh holder and does not carry prefab over, so an instance starts with an
        // empty field. Tests that look at prefab therefore ask the template or the object just
        // read, not an instance.
        return ObjectPool<PrefabHolder>::Create(&newOwner);
    }

    // Reached by the reader and the writer through the "prefab" property registered below.
    stde::shared_ptr<OrvelEngine::Prefab> prefab;
};

// Knows PrefabProbe, PrefabHolder and, to show that engine names come first, "Camera".
OrvelEngine::Component* CreatePrefabScript(const String& typeName, GameObject& owner)
{
    // Were the factory asked for "Camera", it would add a PrefabProbe, and the type name of the
    // result would give that away in the test of creation by name.
    if (typeName == "PrefabProbe" || typeName == "Camera")
        return owner.AddComponent<PrefabProbe>();
    if (typeName == "PrefabHolder")
        return owner.AddComponent<PrefabHolder>();
    // Null means that the name is unknown; nothing has been added to the owner by then.
    return nullptr;
}
} // namespace
} // namespace SceneTests

// Clone draws its copies from these pools. They stand at global scope, hence the qualified names.
OBJECT_POOL(SceneTests::PrefabProbe, 32);
OBJECT_POOL(SceneTests::PrefabHolder, 8);

// The registered strings must match the names in the JSON and in CreatePrefabScript. The prefab
// property is what makes the field appear under "fields" when a holder is written.
RTTR_REGISTRATION
{
    rttr::registration::class_<SceneTests::PrefabProbe>("PrefabProbe");
    rttr::registration::class_<SceneTests::PrefabHolder>("PrefabHolder").property("prefab", &SceneTests::PrefabHolder::prefab);
}

namespace SceneTests
{
using OrvelEngine::Prefab;
using OrvelEngine::Resources;
using OrvelEngine::Vector2;
using Hooks = std::vector<std::string>;

// A bullet with a trail; both have a probe, the trail sits at local (0, 1).
const char* const BulletPrefab = R"({"name": "Bullet", "activeSelf": true,
    "components": [{"name": "Transform"}, {"name": "PrefabProbe"}],
    "children": [{"name": "Trail", "activeSelf": true, "components": [
        {"name": "Transform", "fields": {"localPosition": {"x": 0.0, "y": 1.0}}}, {"name": "PrefabProbe"}]}]})";

// Google Test builds a new fixture for each test, so each one starts with the bullet file freshly
// written and an empty log.
class PrefabTest : public AssetSceneFixture
{
protected:
    PrefabTest() : AssetSceneFixture(&CreatePrefabScript)
    {
        File::WriteAllText("assets/prefabtests/bullet.prefab", BulletPrefab);
        // Tests compare the whole log text, so anything logged during setup has to go first.
        TakeLog();
    }

    // Asset names leave out the assets folder and the extension: "prefabtests/bullet" stands for
    // assets/prefabtests/bullet.prefab.
    static stde::shared_ptr<Prefab> Bullet() { return Resources::Load<Prefab>("prefabtests/bullet"); }

    // The root names of the active scene.
    static std::vector<std::string> RootNames()
    {
        std::vector<std::string> names;
        for (GameObject* root : scene().GetRootGameObjects())
            names.push_back(root->name());
        return names;
    }
};

TEST_F(PrefabTest, APrefabIsLoadedOnceThroughTheCacheAndNamedAsItWasLoaded)
{
    const stde::shared_ptr<Prefab> bullet = Bullet();
    // An ASSERT, since the lines below dereference the pointer; with an EXPECT a failed load would
    // crash the whole test program.
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(Text(TakeLog()), "SYSTEM___ : Loading Prefab: assets/prefabtests/bullet.prefab\n");
    // The same pointer and, on the next line, an empty log together show that no second load took
    // place.
    EXPECT_EQ(Bullet(), bullet);
    EXPECT_EQ(Text(TakeLog()), "");

    EXPECT_EQ(bullet->path, "prefabtests/bullet.prefab");
    EXPECT_EQ(bullet->GetName(), "prefabtests/bullet");
    // A path without an extension has nothing to cut off, so the name is the whole path.
    bullet->path = "noext";
    EXPECT_EQ(bullet->GetName(), "noext");

    // The template is read whole, in no scene, never awakened and given no hook.
    GameObject* shown = bullet->GetTemplate().get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, bullet->templateObject.get());
    EXPECT_EQ(shown->children.Count(), 1u);
    EXPECT_FALSE(shown->awakened);
    EXPECT_EQ(scene().roots.Count(), 0u);
    EXPECT_EQ(TakeHooks(), Hooks{});

    // A copy to look at: a separate object, again in no scene and without hooks.
    const stde::shared_ptr<GameObject> copy = bullet->CloneTemplate();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), shown);
    EXPECT_EQ(copy->name(), "Bullet");
    EXPECT_EQ(copy->children.Count(), 1u);
    EXPECT_FALSE(copy->awakened);
    EXPECT_EQ(scene().roots.Count(), 0u);
    EXPECT_EQ(TakeHooks(), Hooks{});
}

TEST_F(PrefabTest, APrefabFieldIsReadAndWrittenByItsName)
{
    // The spawner lists no Transform. The reader then appends a default one after the listed
    // components, which is why the holder is found at index 0 of the written components below.
    const rapidjson::Document document = JsonParse(R"({"name": "Spawner", "activeSelf": true, "components": [
        {"name": "PrefabHolder", "fields": {"prefab": "prefabtests/bullet"}}]})");
    const stde::shared_ptr<GameObject> spawner = OrvelEngine::ReadGameObject(document);
    ASSERT_NE(spawner, nullptr);
    PrefabHolder* holder = spawner->GetComponent<PrefabHolder>();
    ASSERT_NE(holder, nullptr);
    // Compares pointers, not contents: reading the field must have gone through the same cache
    // that Bullet() asks.
    EXPECT_EQ(holder->prefab, Bullet()); // the cached prefab

    rapidjson::Value written = OrvelEngine::WriteGameObject(*spawner);
    EXPECT_EQ(Text(JsonToString(written["components"][0]["fields"])), "{\n  \"prefab\": \"prefabtests/bullet\"\n}");
    // An empty field is written as null instead of being left out.
    holder->prefab = stde::shared_ptr<Prefab>();
    written = OrvelEngine::WriteGameObject(*spawner);
    EXPECT_EQ(Text(JsonToString(written["components"][0]["fields"])), "{\n  \"prefab\": null\n}");
}

TEST_F(PrefabTest, EveryFormOfInstantiatePlacesAnAwakenedCopyAndRunsItsHooksAtOnce)
{
    const stde::shared_ptr<Prefab> bullet = Bullet();
    // The holder stands away from the origin so that a local and a world position give different
    // results.
    GameObject* holder = Root("Holder");
    holder->transform()->SetLocalPosition(Vector2(10.0f, 0.0f));
    Transform* const none = nullptr;
    Transform* const under = holder->transform();

    struct Case
    {
        const char* form;
        // A plain function pointer is enough, because the lambdas in the table capture nothing. It
        // gives each form the same two arguments, whatever else the form needs.
        GameObject* (*instantiate)(const stde::shared_ptr<Prefab>& prefab, Transform* parent);
        bool underHolder;
        Vector2 local; // where the copy ends up
    };
    const Case cases[] = {
        {"member, root", [](const stde::shared_ptr<Prefab>& p, Transform* t) { return p->Instantiate(t); }, false,
         Vector2(0.0f, 0.0f)},
        {"static, child", [](const stde::shared_ptr<Prefab>& p, Transform* t) { return Prefab::Instantiate(p, t); },
         true, Vector2(0.0f, 0.0f)},
        {"member, local position",
         [](const stde::shared_ptr<Prefab>& p, Transform* t) { return p->Instantiate(t, Vector2(1.0f, 2.0f), true); },
         true, Vector2(1.0f, 2.0f)},
        // A world position under a parent at (10, 0).
        {"static, world position",
         [](const stde::shared_ptr<Prefab>& p, Transform* t) {
             // The last argument says whether the position is local. With false, (1, 2) is a world
             // position, and under the holder at (10, 0) it becomes local (1 - 10, 2 - 0) = (-9,
             // 2).
             return Prefab::Instantiate(p, t, Vector2(1.0f, 2.0f), false);
         },
         true, Vector2(-9.0f, 2.0f)},
        {"game object, root",
         [](const stde::shared_ptr<Prefab>& p, Transform* t) {
             // Takes the template itself as the original, so this form also shows that
             // instantiating from an object leaves that object alone; its awakened flag is checked
             // after the loop.
             return GameObject::Instantiate(p->GetTemplate().get(), t);
         },
         false, Vector2(0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        // Whatever is in the log by now belongs to the setup, not to the form about to run.
        TakeHooks();
        GameObject* made = c.instantiate(bullet, c.underHolder ? under : none);
        ASSERT_NE(made, nullptr) << c.form;
        // The root finishes Awake and OnEnable before the trail starts. No frame passes between
        // the call and this check, so the hooks must have run inside it.
        EXPECT_EQ(TakeHooks(), (Hooks{"Bullet.Awake", "Bullet.OnEnable", "Trail.Awake", "Trail.OnEnable"})) << c.form;
        if (c.underHolder)
            EXPECT_EQ(holder->children.Last().get(), made) << c.form;
        else
            EXPECT_EQ(scene().roots.Last().get(), made) << c.form; // appended to the roots
        // Exact comparison works here because the coordinates are small whole numbers, which a
        // float holds without rounding.
        EXPECT_EQ(made->transform()->localPosition().x, c.local.x) << c.form;
        EXPECT_EQ(made->transform()->localPosition().y, c.local.y) << c.form;
        EXPECT_TRUE(made->awakened) << c.form;
        EXPECT_TRUE(made->children[0]->awakened) << c.form;
        // The Transform and the PrefabProbe. The test never synchronises, so instantiating must
        // have filled the iteration lists itself.
        EXPECT_EQ(made->componentsIteration.Count(), 2u) << c.form; // synchronised
        EXPECT_EQ(made->childrenIteration.Count(), 1u) << c.form;
        // A given position moves only the root of the copy; the trail keeps its offset of (0, 1)
        // from the bullet.
        EXPECT_EQ(made->children[0]->transform()->localPosition().y, 1.0f) << c.form;
    }
    EXPECT_FALSE(bullet->GetTemplate()->awakened);
}

TEST_F(PrefabTest, AnInstanceUnderAnInactiveParentGetsItsHooksButIsNotAwakened)
{
    GameObject* hidden = Root("Hidden", false);
    GameObject* made = Bullet()->Instantiate(hidden->transform());
    ASSERT_NE(made, nullptr);
    // The same hooks as under an active parent; only the awakened flags below tell the two cases
    // apart.
    EXPECT_EQ(TakeHooks(), (Hooks{"Bullet.Awake", "Bullet.OnEnable", "Trail.Awake", "Trail.OnEnable"}));
    EXPECT_FALSE(made->awakened);
    EXPECT_FALSE(made->children[0]->awakened);
}

TEST_F(PrefabTest, NothingToCopyOrNowhereToPutItInstantiatesNothing)
{
    // The text stops after nine characters, where a value should follow, hence "offset 9" in the
    // expected message.
    File::WriteAllText("assets/prefabtests/broken.prefab", "{\"name\": ");
    File::WriteAllText("assets/prefabtests/list.prefab", "[]");
    const stde::shared_ptr<Prefab> broken = Resources::Load<Prefab>("prefabtests/broken");
    EXPECT_EQ(Text(TakeLog()), "SYSTEM___ : Loading Prefab: assets/prefabtests/broken.prefab\n"
                               "ERROR____ : JSON Parsing error in assets/prefabtests/broken.prefab at line 1, "
                               "offset 9: Invalid value.\n"
                               "ERROR____ : Failed to load Prefab \"assets/prefabtests/broken.prefab\": invalid JSON.\n");
    // An empty array is valid JSON, so parsing succeeds and it is the game object reader that
    // turns it down, with a warning instead of an error.
    const stde::shared_ptr<Prefab> list = Resources::Load<Prefab>("prefabtests/list");
    EXPECT_EQ(Text(TakeLog()), "SYSTEM___ : Loading Prefab: assets/prefabtests/list.prefab\n"
                               "WARNING__ : Skipped a game object: not a JSON object.\n");
    // A file that does not exist gives a null prefab, while the two unusable files above give a
    // prefab whose template is null. Both kinds have to be handled by callers.
    const stde::shared_ptr<Prefab> missing = Resources::Load<Prefab>("prefabtests/missing");
    EXPECT_EQ(missing, nullptr);
    TakeLog();

    for (const stde::shared_ptr<Prefab>& empty : {broken, list})
    {
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->GetTemplate(), nullptr);
        EXPECT_EQ(empty->CloneTemplate(), nullptr);
        EXPECT_EQ(empty->Instantiate(nullptr), nullptr);
        EXPECT_EQ(empty->Instantiate(nullptr, Vector2(1.0f, 1.0f), false), nullptr);
    }
    // Only the static forms can be given a null prefab, as a member call needs an object.
    EXPECT_EQ(Prefab::Instantiate(missing, nullptr), nullptr);
    EXPECT_EQ(Prefab::Instantiate(missing, nullptr, Vector2(1.0f, 1.0f), true), nullptr);
    EXPECT_EQ(GameObject::Instantiate(nullptr, nullptr), nullptr);

    // Without an active scene a root copy would have no owner: none is made.
    const stde::shared_ptr<Prefab> bullet = Bullet();
    SceneManager::instance->currentScene = stde::shared_ptr<Scene>();
    // Counted after the bullet is loaded, so that only the Instantiate call lies between the two
    // counts. An unchanged count means that no copy was left behind.
    const std::int64_t freeObjects = ObjectPool<GameObject>::FreeCount();
    EXPECT_EQ(bullet->Instantiate(nullptr), nullptr);
    EXPECT_EQ(ObjectPool<GameObject>::FreeCount(), freeObjects);
    EXPECT_EQ(TakeHooks(), Hooks{});
    // Covers everything since the log was last emptied: neither the empty prefabs nor the missing
    // scene adds a message, only the load of the bullet does.
    EXPECT_EQ(Text(TakeLog()), "SYSTEM___ : Loading Prefab: assets/prefabtests/bullet.prefab\n");
}

TEST_F(PrefabTest, CreationByNameTriesTheEngineNamesBeforeTheGames)
{
    EXPECT_EQ(OrvelEngine::ComponentFactory::GetScriptFactory(), &CreatePrefabScript);
    struct Case
    {
        const char* name;
        const char* created; // registered type of the result, "" for null
    };
    const Case cases[] = {
        {"Camera", "Camera"}, // the game's factory also knows it, but is never asked
        {"PrefabProbe", "PrefabProbe"},
        {"camera", ""}, // names are compared whole and case-sensitive
        {"Nope", ""},
    };
    for (const Case& c : cases)
    {
        GameObject* g = Root("G");
        OrvelEngine::Component* made = g->AddComponent(String(c.name));
        // Null is turned into an empty string, so that created and unknown names fit one
        // comparison.
        EXPECT_EQ(made != nullptr ? made->ToString() : String(), c.created) << c.name;
    }
    EXPECT_EQ(Text(TakeLog()), ""); // an unknown name is the caller's to report
}
} // namespace SceneTests

namespace SceneTests
{
// A prefab naming itself, directly or through another, loads once: the field closing the cycle stays
// empty with an error naming the prefab, and the prefab still instantiates.
TEST_F(PrefabTest, APrefabThatNamesItselfLoadsOnceWithTheClosingFieldEmpty)
{
    // The first %s is the name of the object, the second the prefab that its holder refers to.
    const char* const holding = R"({"name": "%s", "activeSelf": true, "components": [{"name": "Transform"},
        {"name": "PrefabHolder", "fields": {"prefab": "prefabtests/%s"}}]})";
    auto write = [holding](const std::string& name, const std::string& target) {
        // snprintf cuts off what does not fit, which would leave broken JSON. The format with
        // these short names stays far below the limit.
        char text[512];
        std::snprintf(text, sizeof(text), holding, name.c_str(), target.c_str());
        File::WriteAllText("assets/prefabtests/" + name + ".prefab", text);
    };
    write("self", "self");
    write("first", "second");
    write("second", "first");
    // Taken before any of the three files is loaded, as the baseline for the count below.
    const int64_t freeTransforms = ObjectPool<OrvelEngine::Transform>::FreeCount();

    const stde::shared_ptr<Prefab> self = Resources::Load<Prefab>("prefabtests/self");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->GetTemplate()->GetComponent<PrefabHolder>()->prefab, nullptr);
    // A single loading line: the inner request for the same prefab ends in the error and does not
    // start another load.
    EXPECT_EQ(Text(TakeLog()), "SYSTEM___ : Loading Prefab: assets/prefabtests/self.prefab\n"
                               "ERROR____ : Failed to load Prefab \"assets/prefabtests/self.prefab\": it refers to "
                               "itself, directly or through another asset.\n");

    const stde::shared_ptr<Prefab> first = Resources::Load<Prefab>("prefabtests/first");
    ASSERT_NE(first, nullptr);
    // Loading "first" loads "second" through this field. There the request for "first" closes the
    // cycle, so that field stays empty.
    const stde::shared_ptr<Prefab>& second = first->GetTemplate()->GetComponent<PrefabHolder>()->prefab;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTemplate()->GetComponent<PrefabHolder>()->prefab, nullptr);
    // One Transform each for self, first and second makes three. A prefab loaded twice, with both
    // templates kept, would take more.
    EXPECT_EQ(ObjectPool<OrvelEngine::Transform>::FreeCount(), freeTransforms - 3);
    TakeLog();

    GameObject* made = self->Instantiate(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "self");
}
} // namespace SceneTests
