/*
 * Exercises reading game objects from JSON and writing them, or whole scenes, back to text.
 * Objects that were read are boiled down by Shape to one line, while written ones are compared as
 * exact text, so key order and indentation count too. The round trips join both halves: save, let
 * go of the scene, load the file, save again and compare. The last tests watch memory across
 * repeated saves. Children are written from the synchronised list, so a child added since the last
 * synchronisation is left out of the output.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <rttr/registration>

#include <gtest/gtest.h>

#include "core/File.h"
#include "core/Json.h"
#include "core/JsonScratchScope.h"
#include "engine/runtime/AssetDatabase.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/scene/SceneFixture.h"

namespace SceneTests
{
namespace
{
// A game script with two fields. Reset gives them values of its own, so a test can tell Reset
// from construction and from the stored fields; its write hook adds a member of its own.
class FileProbe : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit FileProbe(GameObject* owner) : Behavior(owner), speed(1.0f), label("built") {}

    void Reset() override
    {
        // Both values differ from those of the constructor, so a component read from a file that
        // still shows "built" was never reset.
        speed = 7.0f;
        label = "reset";
    }
    // Runs after the reflected fields are written, so "note" comes last in the expected layout. It
    // is no reflected field.
    void OnSerialize(rapidjson::Value& fields) override { JsonObjectSetString(fields, "note", "written"); }
    // Ignores the value and only records the call, so that a test can see whether the hook ran.
    void OnDeserialize(const rapidjson::Value&) override { HookLog().push_back(gameObject->name() + ".OnDeserialize"); }
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject& newOwner) override
    {
        stde::shared_ptr<FileProbe> copy = ObjectPool<FileProbe>::Create(&newOwner);
        copy->speed = speed;
        copy->label = label;
        return copy;
    }

    float speed;
    String label;
};

// A component without reflected fields, which requires a FileProbe beside it.
class FileNeedy : public OrvelEngine::Component
{
    RTTR_ENABLE(OrvelEngine::Component)

public:
    // The reader adds a required component only if the object lacks it after its listed components
    // are read; a FileProbe from the file is used as it is.
    explicit FileNeedy(GameObject* owner) : Component(owner) { requiredComponents.Add("FileProbe"); }

    void OnDeserialize(const rapidjson::Value&) override { HookLog().push_back(gameObject->name() + ".OnDeserialize"); }
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject& newOwner) override
    {
        return ObjectPool<FileNeedy>::Create(&newOwner);
    }
};

// A null result makes the reader warn that the component does not exist and go on with the next
// entry.
OrvelEngine::Component* CreateFileScript(const String& typeName, GameObject& owner)
{
    if (typeName == "FileProbe")
        return owner.AddComponent<FileProbe>();
    if (typeName == "FileNeedy")
        return owner.AddComponent<FileNeedy>();
    return nullptr;
}
} // namespace
} // namespace SceneTests

// Needed by the Create calls in the two Clone methods.
OBJECT_POOL(SceneTests::FileProbe, 32);
OBJECT_POOL(SceneTests::FileNeedy, 32);

// The order of the properties is the order in which they are written, speed before label, and the
// expected texts below depend on it. FileNeedy registers none and so is written without "fields".
RTTR_REGISTRATION
{
    using SceneTests::FileProbe;
    rttr::registration::class_<FileProbe>("FileProbe")
        .property("speed", &FileProbe::speed)
        .property("label", &FileProbe::label);
    rttr::registration::class_<SceneTests::FileNeedy>("FileNeedy");
}

namespace SceneTests
{
using OrvelEngine::ReadGameObject;
using OrvelEngine::Vector2;
using OrvelEngine::WriteGameObject;
using Hooks = std::vector<std::string>;

class SceneFileTest : public AssetSceneFixture
{
protected:
    SceneFileTest() : AssetSceneFixture(&CreateFileScript) {}

    // The document is destroyed when this returns, so the object handed back has to own all its
    // data.
    static stde::shared_ptr<GameObject> Read(const char* json)
    {
        const rapidjson::Document document = JsonParse(json);
        return ReadGameObject(document);
    }

    // Takes two types because the lists compared may differ in kind. Elements are compared in
    // order with !=, so for lists of pointers the result is true only for the very same objects in
    // the same places.
    template <class A, class B>
    static bool Same(const A& a, const B& b)
    {
        if (a.Count() != b.Count())
            return false;
        for (uint64_t i = 0; i < a.Count(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    // name, "(off)" when inactive, "#tag" per tag, [component types], {children}.
    static std::string Shape(const GameObject* g)
    {
        // Lets a refused object appear in the table of cases like any other result.
        if (g == nullptr)
            return "null";
        std::string text = g->nameValue;
        if (!g->activeSelfValue)
            text += "(off)";
        for (const String& tag : g->tagSet)
            text += "#" + tag;
        text += "[";
        // The last character decides on the separator: right after "[" there is none, later a
        // comma, as in "[Transform,FileNeedy]".
        for (OrvelEngine::Component* c : g->GetComponents())
            text += (text.back() == '[' ? "" : ",") + c->ToString();
        text += "]";
        // An object without children gets no braces at all, so a leaf reads "A[Transform]".
        if (g->children.Count() != 0)
        {
            text += "{";
            // A child's own text ends in "]" or "}", never in "{", so the test for the first child
            // cannot be fooled by an earlier one.
            for (const stde::shared_ptr<GameObject>& child : g->children)
                text += (text.back() == '{' ? "" : ",") + Shape(child.get());
            text += "}";
        }
        return text;
    }
};

TEST_F(SceneFileTest, ReadsWhatItCanAndSkipsTheRestWithAWarning)
{
    // One input, the complete log it must cause and the shape of what is read. An empty log means
    // that the input is accepted without a word.
    struct Case
    {
        const char* json;
        const char* log;
        const char* shape;
    };
    // A bad entry costs only itself: with children 1 and C, the number is skipped and C is still
    // read. A second Camera gives two warnings, one for refusing to add it and one from the
    // reader, which is left without a component for that entry.
    const Case cases[] = {
        {R"({"name": "A", "activeSelf": true, "components": [{"name": "Transform"}]})", "", "A[Transform]"},
        // Only the value true is active.
        {R"({"name": "A", "activeSelf": 1, "components": [{"name": "Transform"}]})", "", "A(off)[Transform]"},
        {R"({"name": "A"})", "", "A(off)[Transform]"}, // no transform entry: a default one
        {R"({"name": "A", "activeSelf": true, "tags": ["x"]})", "", "A#x[Transform]"},
        // The required FileProbe follows the components read from the file.
        {R"({"name": "A", "activeSelf": true, "components": [{"name": "Transform"}, {"name": "FileNeedy"}]})", "",
         "A[Transform,FileNeedy,FileProbe]"},
        {R"({"name": "A", "activeSelf": true, "components": [{"name": "Nope"}, {"name": "Transform"}]})",
         "WARNING__ : Component Nope referenced in scene does not exist\n", "A[Transform]"},
        {R"({"name": "A", "activeSelf": true, "components": [{"name": "Camera"}, {"name": "Camera"}]})",
         "WARNING__ : Can't add multiple Camera components to same GameObject.\n"
         "WARNING__ : Component Camera referenced in scene does not exist\n",
         "A[Camera,Transform]"},
        {R"({"name": 5})", "WARNING__ : Skipped a game object: no \"name\" string.\n", "null"},
        {R"([{"name": "A"}])", "WARNING__ : Skipped a game object: not a JSON object.\n", "null"},
        {R"({"name": "A", "tags": "x"})", "WARNING__ : Skipped the tags of GameObject A: not an array.\n",
         "A(off)[Transform]"},
        {R"({"name": "A", "tags": ["x", 2]})", "WARNING__ : Skipped a tag of GameObject A: not a string.\n",
         "A(off)#x[Transform]"},
        {R"({"name": "A", "components": {"name": "Camera"}})",
         "WARNING__ : Skipped the components of GameObject A: not an array.\n", "A(off)[Transform]"},
        {R"({"name": "A", "components": [3, {"name": null}, {"name": "Camera"}]})",
         "WARNING__ : Skipped a component of GameObject A: not a JSON object.\n"
         "WARNING__ : Skipped a component of GameObject A: no \"name\" string.\n",
         "A(off)[Camera,Transform]"},
        {R"({"name": "A", "components": [{"name": "FileProbe", "fields": [1]}]})",
         "WARNING__ : Skipped the fields of FileProbe on GameObject A: not a JSON object.\n",
         "A(off)[FileProbe,Transform]"},
        {R"({"name": "A", "children": {"name": "C"}})",
         "WARNING__ : Skipped the children of GameObject A: not an array.\n", "A(off)[Transform]"},
        {R"({"name": "A", "children": [1, {"name": "C", "children": [{"activeSelf": true}]}]})",
         "WARNING__ : Skipped a game object: not a JSON object.\n"
         "WARNING__ : Skipped a game object: no \"name\" string.\n",
         "A(off)[Transform]{C(off)[Transform]}"},
    };
    for (const Case& c : cases)
    {
        // Taking the log after each read keeps the warnings of one case out of the next.
        const stde::shared_ptr<GameObject> g = Read(c.json);
        EXPECT_EQ(TakeLog(), c.log) << c.json;
        EXPECT_EQ(Shape(g.get()), c.shape) << c.json;
    }
}

TEST_F(SceneFileTest, ComponentsAreResetThenFilledAndOnlyStoredFieldsReachTheReadHook)
{
    // Holds a stored field, an unknown one, an entry without "fields" and a repeated Transform, so
    // that one read covers how they act together.
    const stde::shared_ptr<GameObject> g = Read(R"({"name": "A", "activeSelf": true, "components": [
        {"name": "Transform", "fields": {"localPosition": {"x": 1.0, "y": 2.0}}},
        {"name": "FileProbe", "fields": {"speed": 3.5, "unknown": 1}},
        {"name": "FileNeedy"},
        {"name": "Transform", "fields": {"localPosition": {"x": 5.0, "y": 6.0}}}]})");
    ASSERT_NE(g, nullptr);
    // FileNeedy finds the FileProbe listed before it, so no second one is added.
    EXPECT_EQ(Shape(g.get()), "A[Transform,FileProbe,FileNeedy]");

    // A second "Transform" entry fills the transform there is.
    EXPECT_EQ(g->transform()->localPosition().x, 5.0f);
    EXPECT_EQ(g->transform()->localPosition().y, 6.0f);
    FileProbe* probe = g->GetComponent<FileProbe>();
    // The stored value replaces the 7.0 given by Reset, and the "unknown" member beside it changes
    // nothing.
    EXPECT_EQ(probe->speed, 3.5f);
    EXPECT_EQ(probe->label, "reset"); // not stored: Reset's value
    EXPECT_EQ(TakeHooks(), (Hooks{"A.OnDeserialize"})); // FileNeedy has no "fields"
}

TEST_F(SceneFileTest, ReadObjectsAreSynchronisedUnawakenedAndInNoScene)
{
    // C lists no components and still gets a Transform, which must be tied to that of B like a
    // listed one.
    const stde::shared_ptr<GameObject> g = Read(R"({"name": "A", "activeSelf": true,
        "components": [{"name": "Transform"}, {"name": "FileProbe"}],
        "children": [{"name": "B", "activeSelf": true, "components": [{"name": "Transform"}],
                      "children": [{"name": "C", "activeSelf": true}]}]})");
    ASSERT_NE(g, nullptr);
    // Plain pointers are enough, as g owns the whole tree until the end of the test.
    GameObject* b = g->children[0].get();
    GameObject* c = b->children[0].get();
    EXPECT_EQ(b->transform()->parent(), g->transform());
    EXPECT_EQ(c->transform()->parent(), b->transform());
    // The test does not call SyncLists, so the reader must have filled the iteration lists itself,
    // at each level.
    EXPECT_TRUE(Same(g->componentsIteration, g->components));
    EXPECT_TRUE(Same(g->childrenIteration, g->children));
    EXPECT_TRUE(Same(b->childrenIteration, b->children));
    for (GameObject* o : {g.get(), b, c})
        EXPECT_FALSE(o->awakened) << o->nameValue;
    EXPECT_EQ(scene().roots.Count(), 0u);
    EXPECT_EQ(TakeHooks(), Hooks{}); // no Awake, no OnEnable
}

TEST_F(SceneFileTest, WritesTheGameObjectLayout)
{
    GameObject* hero = Root("Hero");
    hero->AddTag("player");
    hero->AddTag("boss");
    hero->AddTag("red"); // the same bucket as "boss", so it goes before it
    hero->transform()->SetLocalPosition(Vector2(1.5f, -2.0f));
    hero->transform()->SetLocalRotation(90.0f);
    FileProbe* probe = hero->AddComponent<FileProbe>();
    // A float is widened to a double when written. The float nearest to 0.1 is slightly larger,
    // which gives 0.10000000149011612 in the expected text.
    probe->speed = 0.1f;
    probe->label = "fast";
    hero->AddComponent<FileNeedy>(); // no fields: written with its name only
    GameObject* gun = Child(hero, "Gun", false);
    gun->SetActive(false);
    scene().rootsIteration = scene().roots;
    // Has to run before "Late" is added; afterwards it would take "Late" into the iteration list,
    // and the child would be written.
    hero->SyncLists();
    Child(hero, "Late"); // not synchronised yet: not written

    // The tags come in the set's order, not the order they were added in.
    const char* expected = R"({
  "name": "Hero",
  "activeSelf": true,
  "tags": [
    "player",
    "red",
    "boss"
  ],
  "components": [
    {
      "name": "Transform",
      "fields": {
        "localPosition": {
          "x": 1.5,
          "y": -2.0
        },
        "localRotation": 90.0,
        "localScale": {
          "x": 1.0,
          "y": 1.0
        }
      }
    },
    {
      "name": "FileProbe",
      "fields": {
        "isEnabled": true,
        "speed": 0.10000000149011612,
        "label": "fast",
        "note": "written"
      }
    },
    {
      "name": "FileNeedy"
    }
  ],
  "children": [
    {
      "name": "Gun",
      "activeSelf": false,
      "components": [
        {
          "name": "Transform",
          "fields": {
            "localPosition": {
              "x": 0.0,
              "y": 0.0
            },
            "localRotation": 0.0,
            "localScale": {
              "x": 1.0,
              "y": 1.0
            }
          }
        }
      ]
    }
  ]
})";
    // Gun has neither tags nor children, and the expected text shows that such keys are left out
    // instead of being written as empty arrays.
    EXPECT_EQ(Text(JsonToString(WriteGameObject(*hero))), expected);
}

TEST_F(SceneFileTest, SavesTheActiveSceneUnderAssets)
{
    // The name is taken relative to assets and gets the extension .scene. Unlike the lists of an
    // object, "roots" is written even when it is empty.
    OrvelEngine::SaveActiveScene("scenetests/empty");
    EXPECT_EQ(Text(File::ReadAllText("assets/scenetests/empty.scene")), "{\n  \"roots\": []\n}");

    // Without components, tags and children only the name and the flag are written.
    scene().AddRootGameObject(stde::shared_ptr<GameObject>(new GameObject("A", true)));
    // B has a Transform and so gets "components", while A was built without one.
    Root("B", false)->transform()->SetLocalScale(Vector2(2.0f, 2.0f));
    OrvelEngine::SaveActiveScene("scenetests/two");
    EXPECT_EQ(Text(File::ReadAllText("assets/scenetests/two.scene")), R"({
  "roots": [
    {
      "name": "A",
      "activeSelf": true
    },
    {
      "name": "B",
      "activeSelf": false,
      "components": [
        {
          "name": "Transform",
          "fields": {
            "localPosition": {
              "x": 0.0,
              "y": 0.0
            },
            "localRotation": 0.0,
            "localScale": {
              "x": 2.0,
              "y": 2.0
            }
          }
        }
      ]
    }
  ]
})");
}

TEST_F(SceneFileTest, ASavedSceneLoadsBackTheSame)
{
    GameObject* a = Root("A");
    a->AddTag("enemy");
    a->transform()->SetLocalRotation(45.0f);
    FileProbe* probe = a->AddComponent<FileProbe>();
    probe->speed = 4.25f;
    probe->label = "kept";
    // Turned off so that the flag, written as "isEnabled", has to survive the trip as well.
    probe->SetEnabled(false);
    GameObject* b = Child(a, "B", false);
    b->AddComponent<OrvelEngine::Camera>()->SetOrthographicSize(5.0f);
    Child(b, "C")->transform()->SetLocalPosition(Vector2(3.0f, 4.0f));
    Root("D", false);
    // Brings B and C into the iteration lists from which children are written.
    OrvelEngine::FrameUpdater::SyncScene();
    OrvelEngine::SaveActiveScene("scenetests/roundtrip");
    const String saved = File::ReadAllText("assets/scenetests/roundtrip.scene");

    // With the old scene gone, the second save can only draw on what was read from the file.
    SceneManager::instance->currentScene = stde::shared_ptr<Scene>();
    SceneManager::LoadInitialScene("scenetests/roundtrip");
    OrvelEngine::SaveActiveScene("scenetests/roundtrip-again");
    // Comparing the two texts covers each stored value at once. Only A has a tag, and just one, so
    // the order of tags cannot make them differ.
    EXPECT_EQ(Text(File::ReadAllText("assets/scenetests/roundtrip-again.scene")), Text(saved));
    // The scene is named after the last part of its path, without the folder.
    EXPECT_EQ(scene().GetName(), "roundtrip");
}
} // namespace SceneTests

namespace SceneTests
{
// Boils a long text down to one number that can be recorded in a test. The cast is needed because
// the hash works on unsigned bytes.
std::uint64_t Fnv1a(const String& text)
{
    return System::Collections::Generic::Fnv1a(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// A scene of many kinds, its text recorded when the writer was first built: a faster writer or
// reader must give these bytes exactly, and reading them back and saving again must too.
TEST_F(SceneFileTest, ASavedSceneKeepsItsRecordedText)
{
    // The remainders mix the kinds without any randomness, so each run builds the same scene: 60
    // roots, 7 of them inactive, with 20 probes, 15 bodies with circles, 15 boxes and 120
    // children, 12 of which carry a camera.
    for (int i = 0; i < 60; ++i)
    {
        GameObject* root = Root(("root" + std::to_string(i)).c_str(), i % 9 != 0);
        root->transform()->SetLocalPosition(Vector2(0.1f * static_cast<float>(i), -3.7f * static_cast<float>(i % 7)));
        root->transform()->SetLocalRotation(12.5f * static_cast<float>(i % 4));
        // Between none and three tags. For i = 7 they are numbers 7, 12 % 11 = 1 and 17 % 11 = 6;
        // steps of 5 modulo 11 never repeat within three, so no tag is added twice.
        for (int t = 0; t < i % 4; ++t)
            root->AddTag("tag" + std::to_string((i + t * 5) % 11));
        if (i % 3 == 0)
        {
            FileProbe* probe = root->AddComponent<FileProbe>();
            // Gives fractions with many digits, which test how numbers are printed. Adding 1
            // avoids a division by zero for the first root.
            probe->speed = 1.0f / static_cast<float>(i + 1);
            // Quotes and a line break have to be escaped in the JSON.
            probe->label = "probe \"" + std::to_string(i) + "\"\n";
        }
        if (i % 4 == 1)
        {
            OrvelEngine::Rigidbody2D* body = root->AddComponent<OrvelEngine::Rigidbody2D>();
            body->velocity = Vector2(static_cast<float>(i), 0.25f);
            // Half of the bodies get an empty layer name, so both an empty and a filled string are
            // written.
            body->physicsLayer = i % 8 == 1 ? "swarm" : "";
            root->AddComponent<OrvelEngine::CircleCollider2D>()->radius = 2.5f + static_cast<float>(i);
        }
        else if (i % 4 == 2)
        {
            OrvelEngine::BoxCollider2D* box = root->AddComponent<OrvelEngine::BoxCollider2D>();
            box->width = 3.0f;
            box->height = 0.3f * static_cast<float>(i);
            box->isTrigger = i % 8 == 2;
        }
        for (int c = 0; c < i % 5; ++c)
        {
            // Built without a Transform, so the RectTransform added next serves as its transform.
            // Once attached, the child is kept alive by the root's list of children, after the
            // local pointer is gone.
            stde::shared_ptr<GameObject> child(new GameObject("child" + std::to_string(c), c % 2 == 0));
            OrvelEngine::UI::RectTransform* rect = child->AddComponent<OrvelEngine::UI::RectTransform>();
            rect->SetParent(root->transform(), false);
            rect->SetLocalScale(Vector2(1.5f, static_cast<float>(c)));
            rect->SetWidth(40.0f + static_cast<float>(c));
            if (c == 3)
                child->AddComponent<OrvelEngine::Camera>()->SetOrthographicSize(7.0f);
        }
    }
    // Without this the children would be missing from the text and both recorded numbers would be
    // off.
    OrvelEngine::FrameUpdater::SyncScene();
    OrvelEngine::SaveActiveScene("scenetests/fingerprint");
    const String saved = File::ReadAllText("assets/scenetests/fingerprint.scene");
    // The size and the hash belong to the exact values set in the loop above; changing any written
    // value there calls for new ones.
    EXPECT_EQ(saved.size(), 108203u);
    EXPECT_EQ(Fnv1a(saved), 4826166155367053844ull);

    // Read back, tags that share a bucket come out in the other order, so the second text differs
    // from the first in those places only; it is recorded as well.
    SceneManager::instance->currentScene = stde::shared_ptr<Scene>();
    SceneManager::LoadInitialScene("scenetests/fingerprint");
    OrvelEngine::SaveActiveScene("scenetests/fingerprint-again");
    const String again = File::ReadAllText("assets/scenetests/fingerprint-again.scene");
    // Swapping tags moves bytes without adding any, so the size stays the same while the hash
    // changes.
    EXPECT_EQ(again.size(), saved.size());
    EXPECT_EQ(Fnv1a(again), 7343952170158668224ull);
}
} // namespace SceneTests

namespace SceneTests
{
// The resident memory of the process, in bytes.
std::size_t ResidentBytes()
{
    // On Linux the first two numbers in this file are the total and the resident size, both in
    // pages. With 4096-byte pages, 1000 resident pages give 4096000 bytes. If reading fails, the
    // result is 0.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Each save builds its whole tree of values; saving again and again must not keep them.
TEST_F(SceneFileTest, SavingAgainAndAgainLeavesMemoryWhereItWas)
{
    // Enough objects to make one tree of values large compared with the ordinary ups and downs of
    // the process.
    for (int i = 0; i < 2000; ++i)
    {
        stde::shared_ptr<GameObject> g(new GameObject("object" + std::to_string(i), true));
        g->AddComponent<OrvelEngine::UI::RectTransform>();
        g->AddTag("tag" + std::to_string(i % 5));
        scene().AddRootGameObject(g);
    }
    OrvelEngine::SaveActiveScene("scenetests/repeated");
    const std::size_t fileSize = File::ReadAllText("assets/scenetests/repeated.scene").size();
    // A second save before measuring, so that memory which saving keeps for reuse is already part
    // of the baseline.
    OrvelEngine::SaveActiveScene("scenetests/repeated");
    const std::size_t before = ResidentBytes();
    for (int save = 0; save < 18; ++save)
        OrvelEngine::SaveActiveScene("scenetests/repeated");
    // The check below adds the file size to the baseline instead of subtracting the two readings,
    // since an unsigned difference would wrap to a huge number if memory had shrunk.
    const std::size_t after = ResidentBytes();
    // A kept tree takes several times its text; eighteen of them would be many times the file.
    EXPECT_LT(after, before + fileSize) << "grew by " << (after - before) << " bytes over 18 saves of "
                                        << fileSize << " bytes";
}

// The memory a save builds in is kept for the next one, and given back once the program has gone a
// while without saving or the scene is let go.
TEST_F(SceneFileTest, TheMemoryKeptBetweenSavesGoesBackWhenIdleOrWhenTheSceneGoes)
{
    for (int i = 0; i < 50; ++i)
        Root(("object" + std::to_string(i)).c_str())->AddTag("tag");
    OrvelEngine::FrameUpdater::SyncScene();
    // Builds the text of the scene without writing a file.
    const String first = OrvelEngine::SceneFileText(scene().GetRootGameObjects());
    EXPECT_GT(JsonScratchScope::KeptBytes(), 0u);
    // This save works in the kept memory, and the same text shows that nothing of the first one
    // shines through. It is also the last save before the idle frames are counted.
    EXPECT_EQ(OrvelEngine::SceneFileText(scene().GetRootGameObjects()), first);

    // Runs one frame short of the limit. If the limit were 3, the loop would give frames 1 and 2
    // with the memory still held, and the single call after the check would be the third, which
    // releases it.
    for (int frame = 1; frame < JsonScratchScope::IdleFramesBeforeRelease; ++frame)
        OrvelEngine::FrameUpdater::SyncScene();
    EXPECT_GT(JsonScratchScope::KeptBytes(), 0u);
    OrvelEngine::FrameUpdater::SyncScene();
    EXPECT_EQ(JsonScratchScope::KeptBytes(), 0u);

    // Saving after a release must work as before and starts keeping memory again, which the next
    // part needs.
    EXPECT_EQ(OrvelEngine::SceneFileText(scene().GetRootGameObjects()), first);
    EXPECT_GT(JsonScratchScope::KeptBytes(), 0u);
    // Letting the scene go releases the memory at once, with no idle frames in between.
    SceneManager::NewScene();
    EXPECT_EQ(JsonScratchScope::KeptBytes(), 0u);
}
} // namespace SceneTests
