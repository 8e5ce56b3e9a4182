/*
 * Runs interactable trigger boxes through whole frames of the arena: each test builds its objects,
 * calls Load, then presses a key or moves the player and looks at the result after the next Frame.
 * In the door and shop tests the boxes lie at the origin and the player is left where the fixture
 * puts it, while the prompt test moves the player in and out of its box.
 */
#include <gtest/gtest.h>

#include "core/KeyCode.h"
#include "engine/scene/Transform.h"
#include "game/menus/WindowPopper.h"
#include "game/menus/WindowStack.h"
#include "game/scripts/combat/InteractTrigger.h"
#include "game/scripts/combat/InteractableChangeScene.h"
#include "game/scripts/combat/InteractableWindowPopper.h"
#include "tests/game/scripts/ArenaFixture.h"

namespace ArenaTests
{
using OrvelEngine::KeyCode;

class InteractablesTest : public ArenaFixture
{
};

TEST_F(InteractablesTest, PressingEAtADoorChangesTheScene)
{
    GameObject* door = TriggerBox("Door", Vector2(0.0f, 0.0f), 40.0f, 40.0f);
    door->AddComponent<InteractableChangeScene>()->sceneName = "scenes/level2";
    Load();
    Frame();
    // Standing at the door must not be enough; without this check a scene change on mere contact
    // would still pass the last one.
    EXPECT_EQ(PendingScene(), "");

    Press(KeyCode::E);
    Frame();
    EXPECT_EQ(PendingScene(), "scenes/level2");
}

TEST_F(InteractablesTest, PressingEAtAShopOpensItsWindowOnce)
{
    Root("Stack")->AddComponent<WindowStack>();
    // Starts inactive, so activeSelf can only hold later if the key press opened it.
    GameObject* shop = Root("Shop", false);
    Child(shop, WindowPopper::OpenPositionChild);
    shop->AddComponent<WindowPopper>();
    GameObject* counter = TriggerBox("Counter", Vector2(0.0f, 0.0f), 40.0f, 40.0f);
    counter->AddComponent<InteractableWindowPopper>()->windowPopper = "Shop";
    GameObject* sign = TriggerBox("Sign", Vector2(0.0f, 0.0f), 40.0f, 40.0f);
    // Lies on the same spot as the counter, so the player stands in both. Its name matches no
    // object: the reference stays expired, and the press must add nothing to the count of 1.
    auto* nowhere = sign->AddComponent<InteractableWindowPopper>();
    nowhere->windowPopper = "NoSuchWindow";
    Load();
    Frame();
    EXPECT_TRUE(nowhere->Popper.expired());

    Press(KeyCode::E);
    Frame();
    EXPECT_EQ(WindowStack::OpenCount(), 1);
    EXPECT_TRUE(shop->activeSelf());
    Frame(); // still held: no second push
    EXPECT_EQ(WindowStack::OpenCount(), 1);
}

TEST_F(InteractablesTest, ThePromptShowsWhileThePlayerStandsInTheTrigger)
{
    MovePlayer(Vector2(200.0f, 0.0f));
    GameObject* sign = TriggerBox("Sign", Vector2(0.0f, 30.0f), 40.0f, 40.0f);
    auto* trigger = sign->AddComponent<InteractTrigger>();
    trigger->prefab = WritePrefab("combat/prompt", R"({"name": "Prompt", "activeSelf": true,
        "components": [{"name": "Transform"}]})");
    OrvelEngine::Transform* effects = manager->instantiatedPrefabsRoot;
    Load();
    Frame();
    EXPECT_EQ(ChildCount(effects), 0);

    MovePlayer(Vector2(0.0f, 20.0f));
    Frame();
    ASSERT_EQ(ChildCount(effects), 1);
    // The sign is at y 30 and the player at y 20, so this tells a prompt placed at the sign from
    // one placed at the player.
    const Vector2 at = effects->GetChild(0)->position();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 30.0f);
    Frame(); // staying shows no second prompt
    EXPECT_EQ(ChildCount(effects), 1);

    MovePlayer(Vector2(200.0f, 0.0f));
    Frame();
    EXPECT_EQ(ChildCount(effects), 0);

    MovePlayer(Vector2(0.0f, 20.0f));
    Frame();
    EXPECT_EQ(ChildCount(effects), 1);
    // Here the player never walks out, so the prompt has to go because its trigger is destroyed
    // and not because of a move.
    sign->Destroy();
    Frame();
    EXPECT_EQ(ChildCount(effects), 0);
}
} // namespace ArenaTests
