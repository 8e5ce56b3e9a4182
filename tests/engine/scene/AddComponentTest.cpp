/*
 * Exercises the ways a GameObject gains components: by type, by name through the engine's table,
 * and by cloning. A request can append a component, swap the plain Transform for a RectTransform,
 * hand back the component already there, or be refused with nullptr; the tests tell these apart by
 * the returned pointer, the ordered component names and the log. Since a swap puts a new object in
 * the old Transform's place, they also follow the parent, child and owner pointers around it.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "engine/runtime/Camera.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/scene/SceneFixture.h"

namespace SceneTests
{
using OrvelEngine::Camera;
using OrvelEngine::Component;
using OrvelEngine::ComponentFactory;
using OrvelEngine::Vector2;
using OrvelEngine::UI::Image;
using OrvelEngine::UI::RectTransform;

class AddComponentTest : public SceneFixture
{
protected:
    // Names come in component order, so comparing two results shows additions, removals and swaps
    // alike.
    static std::vector<std::string> Names(GameObject* g)
    {
        std::vector<std::string> names;
        for (Component* c : g->GetComponents())
            names.push_back(c->ToString());
        return names;
    }
};

TEST_F(AddComponentTest, ASecondComponentOfAFamilyIsRefusedWithAWarning)
{
    struct Case
    {
        const char* typeName;
        const char* warning;
    };
    const Case cases[] = {
        {"Camera", "WARNING__ : Can't add multiple Camera components to same GameObject.\n"},
        {"Image", "WARNING__ : Can't add multiple Graphic components to same GameObject.\n"},
        {"RectTransform", ""}, // the replacement returns the one there is
        {"Transform", ""},     // the Transform rule returns the one there is
    };
    for (const Case& c : cases)
    {
        GameObject* g = Root("G");
        Component* first = g->AddComponent(c.typeName);
        ASSERT_NE(first, nullptr) << c.typeName;
        // Empties the log after the first add, so the next TakeLog holds only what the second add
        // wrote.
        TakeLog();
        const std::vector<std::string> before = Names(g);

        Component* second = g->AddComponent(c.typeName);
        EXPECT_EQ(TakeLog(), c.warning) << c.typeName;
        EXPECT_EQ(Names(g), before) << c.typeName;
        // An empty warning marks the types whose second add returns the existing component; the
        // refused ones give nullptr.
        if (std::strlen(c.warning) != 0)
            EXPECT_EQ(second, nullptr) << c.typeName;
        else
            EXPECT_EQ(second, first) << c.typeName;
    }
}

TEST_F(AddComponentTest, AnImageBringsItsRectTransformInPlaceOfThePlainTransform)
{
    GameObject* p = Root("P");
    GameObject* g = Child(p, "G");
    Transform* old = g->transform();
    old->SetLocalPosition(Vector2(3.0f, 4.0f));
    old->SetLocalRotation(90.0f);
    old->SetLocalScale(Vector2(2.0f, 2.0f));
    // Brings the cached matrix up to date before the swap, so that the check of dirty below finds
    // a clean state carried over.
    old->UpdateLocalMatrix();

    Image* image = g->AddComponent<Image>();
    ASSERT_NE(image, nullptr);
    // The plain Transform has left the list and its successor stands at the end, behind the Image
    // that needed it.
    EXPECT_EQ(Names(g), (std::vector<std::string>{"Image", "RectTransform"}));
    auto* rect = dynamic_cast<RectTransform*>(g->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(g->components.Last().get(), rect);
    EXPECT_EQ(rect->gameObject, g);
    EXPECT_EQ(rect->parent(), p->transform());
    EXPECT_FLOAT_EQ(rect->localPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(rect->localPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(rect->localRotation(), 90.0f);
    EXPECT_FLOAT_EQ(rect->localScale().x, 2.0f);
    EXPECT_FALSE(rect->dirty); // the cached matrix came along
    EXPECT_FLOAT_EQ(rect->width, 100.0f);
    EXPECT_FLOAT_EQ(rect->height, 100.0f);
    EXPECT_EQ(g->graphic, image);
    EXPECT_TRUE(g->componentsDirty);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(AddComponentTest, AnImageOnAnObjectWithoutTransformGetsADefaultRectTransform)
{
    stde::shared_ptr<GameObject> g(new GameObject("G", true));
    g->AddComponent<Image>();
    EXPECT_EQ(Names(g.get()), (std::vector<std::string>{"Image", "RectTransform"}));
    ASSERT_NE(g->transform(), nullptr);
    EXPECT_EQ(g->transform()->gameObject, g.get());
    EXPECT_FLOAT_EQ(g->transform()->localScale().x, 1.0f);
    EXPECT_EQ(g->transform()->parent(), nullptr);
}

TEST_F(AddComponentTest, TheReplacementRepointsTheChildrenOfBothLists)
{
    GameObject* p = Root("P");
    GameObject* walked = Child(p, "Walked");
    // Fills childrenIteration while Walked is still a child; without this sync the removal below
    // would leave it in neither list.
    OrvelEngine::FrameUpdater::SyncScene();
    p->transform()->RemoveChild(walked->transform()); // still in childrenIteration, parent link kept
    GameObject* added = Child(p, "Added");              // in children only

    RectTransform* rect = p->AddComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(walked->transform()->parent(), rect);
    EXPECT_EQ(added->transform()->parent(), rect);
    EXPECT_EQ(p->AddComponent<RectTransform>(), rect);
}

TEST_F(AddComponentTest, CreationByNameFollowsTheEngineTable)
{
    const ComponentFactory::Entry* table = ComponentFactory::EngineTypes();
    EXPECT_STREQ(table[0].name, "Transform");
    EXPECT_STREQ(table[1].name, "RectTransform");
    EXPECT_STREQ(table[13].name, "Camera");
    EXPECT_STREQ(table[ComponentFactory::EngineTypeCount - 1].name, "Tilemap");

    GameObject* g = Root("G");
    EXPECT_EQ(g->AddComponent("NoSuchComponent"), nullptr);
    EXPECT_EQ(g->AddComponent("camera"), nullptr); // case-sensitive
    Component* camera = g->AddComponent("Camera");
    EXPECT_NE(dynamic_cast<Camera*>(camera), nullptr);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(AddComponentTest, RequiredNamesAlreadyPresentAddNothing)
{
    GameObject* g = Root("G");
    g->AddComponent<RectTransform>();
    // The RectTransform is already there, so it keeps its place before the Image, the reverse of
    // the order when the Image brings it.
    g->AddComponent<Image>();
    EXPECT_EQ(Names(g), (std::vector<std::string>{"RectTransform", "Image"}));
}

TEST_F(AddComponentTest, AFullTransformPoolStillGivesCopiesTheirTransform)
{
    GameObject* source = Root("S");
    source->AddComponent<Camera>();
    // Take every free Transform slot.
    std::vector<stde::shared_ptr<GameObject>> holders;
    // holders keeps the objects alive, so their slots stay taken and FreeCount falls to 0.
    while (ObjectPool<OrvelEngine::Transform>::FreeCount() > 0)
    {
        holders.push_back(stde::shared_ptr<GameObject>(new GameObject("H", true)));
        holders.back()->AddTransform();
    }
    TakeLog();

    // Beyond the pool the copy's transform comes from ordinary memory (the pool warns once per run).
    stde::shared_ptr<GameObject> copy = source->Clone();
    ASSERT_NE(copy->transform(), nullptr);
    EXPECT_EQ(ObjectPool<OrvelEngine::Transform>::SlotIndex(copy->transform()), -1);
    EXPECT_NE(copy->GetComponent<Camera>(), nullptr);
    EXPECT_NE(source->CloneUnder(nullptr), nullptr);
    // The two roots are S and the copy from CloneUnder(nullptr); the one from Clone is held by the
    // test alone and is not a root.
    EXPECT_EQ(scene().roots.Count(), 2u);
    // Looks only for errors, since the pool's own warning may be in the log.
    EXPECT_EQ(TakeLog().find("ERROR"), String::npos);
}
} // namespace SceneTests
