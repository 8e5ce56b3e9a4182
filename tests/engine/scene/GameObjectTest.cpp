#include <gtest/gtest.h>

#include "tests/engine/scene/SceneFixture.h"

namespace SceneTests
{
using Hooks = std::vector<std::string>;

class GameObjectTest : public SceneFixture
{
};

// An inactive root P with an active child C and an inactive child D, each with a Recorder, as a
// scene reader leaves them: lists refreshed, nothing awakened.
TEST_F(GameObjectTest, ActivationDeliversAwakeOnceAndOnEnableOncePerActivation)
{
    GameObject* p = Root("P", false);
    GameObject* c = Child(p, "C");
    GameObject* d = Child(p, "D", false);
    for (GameObject* g : {p, c, d})
        g->AddComponent<Recorder>();
    p->SyncLists();

    p->SetActive(true);
    EXPECT_EQ(TakeHooks(), (Hooks{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    EXPECT_TRUE(p->awakened);
    EXPECT_TRUE(c->awakened);
    EXPECT_FALSE(d->awakened);

    p->SetActive(false);
    EXPECT_EQ(TakeHooks(), (Hooks{"P.OnDisable", "C.OnDisable"}));

    // No early return: switching off an inactive object disables again.
    p->SetActive(false);
    EXPECT_EQ(TakeHooks(), (Hooks{"P.OnDisable", "C.OnDisable"}));

    // Awake is used up; the next activation only enables, once.
    p->SetActive(true);
    EXPECT_EQ(TakeHooks(), (Hooks{"P.OnEnable", "C.OnEnable"}));
}

TEST_F(GameObjectTest, AwakeWalkEnablesEachKindOfBehaviourOnce)
{
    GameObject* g = Root("G");
    g->AddComponent<Recorder>();
    g->AddComponent<OwnAwake>();
    Recorder* off = g->AddComponent<Recorder>();
    off->enabled = false;
    g->SyncLists();

    g->AwakeAndEnable();
    // The awake event first: the default Awake enables the first Recorder, the disabled one is
    // awoken without being enabled. Then the walk enables the behaviour whose Awake does not.
    EXPECT_EQ(TakeHooks(), (Hooks{"G.Awake", "G.OnEnable", "G.Awake", "G.Awake", "G.OnEnable"}));

    // Listeners are used up: a second walk only enables.
    g->AwakeAndEnable();
    EXPECT_EQ(TakeHooks(), (Hooks{"G.OnEnable", "G.OnEnable"}));
}

TEST_F(GameObjectTest, BehaviourAwokenBeforeReachingTheIterationCopyIsNotSkippedLater)
{
    GameObject* g = Root("G");
    g->AddComponent<Recorder>(); // not synchronised yet
    g->AwakeAndEnable();
    EXPECT_EQ(TakeHooks(), (Hooks{"G.Awake", "G.OnEnable"}));

    g->SyncLists();
    g->AwakeAndEnable();
    EXPECT_EQ(TakeHooks(), (Hooks{"G.OnEnable"}));
}

TEST_F(GameObjectTest, ActivationWhileTheGameDoesNotRunOnlySetsFlags)
{
    GameRuns(false);
    GameObject* p = Root("P", false);
    p->AddComponent<Recorder>();
    p->SyncLists();

    p->SetActive(true);
    EXPECT_TRUE(p->activeSelf());
    EXPECT_TRUE(p->awakened);
    p->SetActive(false);
    EXPECT_FALSE(p->activeSelf());
    EXPECT_TRUE(TakeHooks().empty());
}

TEST_F(GameObjectTest, ActivationUnderAnInactiveParentRunsHooksWithoutAwakening)
{
    GameObject* p = Root("P", false);
    GameObject* c = Child(p, "C", false);
    c->AddComponent<Recorder>();
    c->SyncLists();

    c->SetActive(true);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_FALSE(c->awakened);
    EXPECT_EQ(TakeHooks(), (Hooks{"C.Awake", "C.OnEnable"}));
}

TEST_F(GameObjectTest, CloneCopiesTheSynchronisedHierarchyUnawoken)
{
    GameObject* g = Root("G");
    g->AddTag("Enemy");
    g->transform()->SetLocalPosition(OrvelEngine::Vector2(3.0f, 4.0f));
    g->transform()->SetLocalRotation(30.0f);
    Recorder* r = g->AddComponent<Recorder>();
    r->enabled = false;
    r->started = true;
    Child(g, "Kept");
    OrvelEngine::FrameUpdater::SyncScene();
    g->MarkAwake();
    Child(g, "AddedThisFrame"); // not in childrenIteration yet

    stde::shared_ptr<GameObject> copy = g->Clone();
    EXPECT_EQ(copy->name(), "G");
    EXPECT_TRUE(copy->HasTag("Enemy"));
    EXPECT_FALSE(copy->awakened);
    ASSERT_NE(copy->transform(), nullptr);
    EXPECT_NE(copy->transform(), g->transform());
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(copy->transform()->localRotation(), 30.0f);
    Recorder* rc = copy->GetComponent<Recorder>();
    ASSERT_NE(rc, nullptr);
    EXPECT_FALSE(rc->enabled);
    EXPECT_FALSE(rc->started);
    EXPECT_EQ(copy->components.Count(), copy->componentsIteration.Count());
    ASSERT_EQ(copy->children.Count(), 1u);
    EXPECT_EQ(copy->children[0]->name(), "Kept");
    EXPECT_EQ(copy->children[0]->transform()->parent(), copy->transform());
    EXPECT_TRUE(TakeHooks().empty());
}

TEST_F(GameObjectTest, CloneUnderNullBecomesTheLastRootOrNothingWithoutAScene)
{
    GameObject* g = Root("G");
    Root("Other");

    GameObject* copy = g->CloneUnder(nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(scene().roots.Last().get(), copy);

    SceneManager::instance->currentScene = stde::shared_ptr<Scene>();
    stde::shared_ptr<GameObject> loose(new GameObject("Loose", true));
    loose->AddTransform();
    EXPECT_EQ(loose->CloneUnder(nullptr), nullptr);
}

TEST_F(GameObjectTest, FindSearchesBreadthFirstOrByPath)
{
    GameObject* a = Root("A");
    GameObject* deepX = Child(Child(a, "B"), "X");
    Child(Root("A"), "B");
    GameObject* rootX = Root("X");
    GameObject* slashName = Root("/S");
    OrvelEngine::FrameUpdater::SyncScene();

    struct Case
    {
        const char* path;
        GameObject* expected;
    };
    const Case cases[] = {
        {"X", rootX},            // a root wins over a deeper object
        {"A/B/X", deepX},        // the first root named A holds the path
        {"A/B", a->children[0].get()},
        {"A//B", a->children[0].get()}, // empty parts are dropped
        {"/X", nullptr},         // one part is compared with its slash
        {"/S", slashName},
        {"Missing", nullptr},
        {"A/Missing", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameObject::Find(c.path), c.expected) << c.path;
}

TEST_F(GameObjectTest, FindPathTriesEveryRootOfTheName)
{
    Root("A");
    GameObject* second = Root("A");
    GameObject* target = Child(second, "Only");
    EXPECT_EQ(GameObject::Find("A/Only"), target);
}
} // namespace SceneTests
