/*
 * Checks when a Songstress screams and whom its ring buffs. The fixture writes the ring, flash,
 * clip and controller files and builds the navigation grid; each test then places its own enemies
 * and calls Load. In the full sequence the singer enters AttackState and plays "ScreamStart", the
 * ring and flash appear and the camera shakes, and "ScreamEnd" leads back to MoveState. The ring's
 * Scream component meanwhile raises the damage and speed of the enemies it may buff.
 */
#include <gtest/gtest.h>

#include "core/File.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Transform.h"
#include "game/scripts/combat/CameraShake.h"
#include "game/scripts/enemies/BuffModifier.h"
#include "game/scripts/combat/TransformResizeGrow.h"
#include "game/scripts/enemies/DumDum.h"
#include "game/scripts/enemies/Scream.h"
#include "game/scripts/enemies/Songstress.h"
#include "tests/game/scripts/enemies/EnemyFixture.h"

namespace EnemyTests
{
// Holds only what the tests share. Each test creates its own Songstress, because they differ in
// cooldown, in prefabs and in whether there is an animator.
class SongstressTest : public EnemyFixture
{
protected:
    SongstressTest()
    {
        shake = cameraObject->AddComponent<CameraShake>();
        // The circle starts at radius 30, so enemies closer than that are touched without waiting
        // for it to grow. BuffSize shows up later as the MaxSize of a buffed enemy's
        // TransformResizeGrow.
        ring = WritePrefab("enemies/ring", R"({"name": "Ring", "activeSelf": true, "components": [
            {"name": "Transform"}, {"name": "CircleCollider2D", "fields": {"radius": 30}},
            {"name": "Scream", "fields": {"Speed": 2, "BuffSize": 1.5}}]})");
        flash = WritePrefab("enemies/flash", R"({"name": "Flash", "activeSelf": true, "components": [
            {"name": "Transform"}, {"name": "ScreamEffect", "fields": {"OffsetX": 3, "OffsetY": 4}}]})");
        // "Cower" and "Move" loop because they last as long as their state, while the two halves
        // of a scream play once for 0.1 s so that they come to an end. The checks at 0.14 s and
        // 0.34 s below depend on that length.
        File::WriteAllText("assets/enemies/loop.anim", R"({"duration": 1, "loop": true, "bindings": []})");
        File::WriteAllText("assets/enemies/once.anim", R"({"duration": 0.1, "loop": false, "bindings": []})");
        File::WriteAllText("assets/enemies/songstress.controller", R"({"animatorClipInfos": [
            {"name": "Cower", "clip": "enemies/loop"}, {"name": "Move", "clip": "enemies/loop"},
            {"name": "ScreamStart", "clip": "enemies/once"}, {"name": "ScreamEnd", "clip": "enemies/once"}]})");
        BuildGrid();
    }

    // An enemy at position that a scream can buff: damage 10, speed 100, doubled by its buff.
    DumDum* Buffable(const Vector2& position)
    {
        DumDum* enemy = Enemy<DumDum>(position, "Buffable");
        enemy->Damage = 10.0f;
        enemy->Speed = 100.0f;
        enemy->MinDistance = 10000.0f; // it stands
        BuffModifier* buff = enemy->gameObject->AddComponent<BuffModifier>();
        // Three seconds outlast the stretch between a buff and the checks on it, so the doubled
        // values have not yet been taken back: damage 10 becomes 20 and speed 100 becomes 200.
        buff->BuffDuration = 3.0f;
        buff->damageBuff = 2.0f;
        buff->speedBuff = 2.0f;
        enemy->gameObject->AddComponent<TransformResizeGrow>();
        return enemy;
    }

    CameraShake* shake = nullptr;
    stde::shared_ptr<OrvelEngine::Prefab> ring, flash;
};

TEST_F(SongstressTest, ASongstressNearItsLeaderScreamsAndTheRingBuffsTheEnemyOnce)
{
    Songstress* singer = Enemy<Songstress>(Vector2(300.0f, 180.0f), "Singer");
    // The loop below allows only 50 frames, about 1 s, so the first scream must come without a
    // full cooldown before it. Five seconds also keep a second scream out of the test.
    singer->coolDown = 5.0f;
    singer->MinDistance = 50.0f;
    singer->Speed = 50.0f;
    singer->ScreamSpawn = ring;
    singer->ScreamEffect = flash;
    OrvelEngine::Animator* animator = singer->gameObject->AddComponent<OrvelEngine::Animator>();
    animator->SetController(
        OrvelEngine::Resources::Load<OrvelEngine::Animations::AnimatorController>("enemies/songstress"));
    // 20 units from the singer, inside both its MinDistance of 50 and the ring's first radius of
    // 30.
    DumDum* friendOf = Buffable(Vector2(320.0f, 180.0f));
    Load();

    int frames = 0;
    while (singer->state != AI_Base::AttackState && frames < 50)
    {
        Frame();
        ++frames;
    }
    ASSERT_EQ(singer->state, AI_Base::AttackState);
    EXPECT_EQ(animator->GetCurrentLayerName(), "ScreamStart");

    // The time has to fall between 0.1 s, when "ScreamStart" ends, and 0.2 s, when "ScreamEnd"
    // does; otherwise the layer check below fails.
    Run(0.14f); // "ScreamStart" plays out: the flash, the kick and the ring
    EXPECT_EQ(animator->GetCurrentLayerName(), "ScreamEnd");
    GameObject* spread = GameObject::Find("Ring");
    ASSERT_NE(spread, nullptr);
    EXPECT_TRUE(Near(spread->transform()->position(), Vector2(300.0f, 180.0f)));
    GameObject* shown = GameObject::Find("Flash");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(Near(shown->transform()->position(), Vector2(300.0f, 180.0f)));
    EXPECT_FLOAT_EQ(shake->Strength, 10.0f);
    // The cooldown starts when the ring is released, not when the attack begins. About 0.04 s have
    // passed since then, which the tolerance of 0.05 covers.
    EXPECT_NEAR(singer->screamTimer, 5.0f, 0.05f);

    // Brings the time since the attack began to 0.34 s, past the end of both scream clips.
    Run(0.2f);
    EXPECT_EQ(singer->state, AI_Base::MoveState);
    EXPECT_NE(animator->GetCurrentLayerName(), "ScreamEnd");
    EXPECT_TRUE(friendOf->status.flags[Status::Buffed]);
    EXPECT_FLOAT_EQ(friendOf->Damage, 20.0f);
    EXPECT_FLOAT_EQ(friendOf->Speed, 200.0f);
    EXPECT_TRUE(friendOf->gameObject->GetComponent<TransformResizeGrow>()->Active);
    EXPECT_FLOAT_EQ(friendOf->gameObject->GetComponent<TransformResizeGrow>()->MaxSize, 1.5f);
    EXPECT_FALSE(singer->status.flags[Status::Buffed]); // a Songstress is never buffed
}

TEST_F(SongstressTest, ASongstressAloneLeadsItselfHoldsItsPlaceAndScreamsOnItsCooldown)
{
    Songstress* singer = Enemy<Songstress>(Vector2(300.0f, 180.0f), "Singer");
    singer->coolDown = 0.5f;
    singer->MinDistance = 50.0f;
    singer->Speed = 50.0f;
    // ScreamEffect is left unset here, so the screams of this test run without a flash prefab.
    singer->ScreamSpawn = ring;
    OrvelEngine::Animator* animator = singer->gameObject->AddComponent<OrvelEngine::Animator>();
    animator->SetController(
        OrvelEngine::Resources::Load<OrvelEngine::Animations::AnimatorController>("enemies/songstress"));
    Load();

    // A scream every 0.6 s or so: its first 0.1 s of animation, then the cooldown.
    int screams = 0;
    // Remembers whether the previous frame was already in the attack, so a scream lasting several
    // frames is counted once, on its first.
    bool screaming = false;
    for (int frame = 0; frame < 180; ++frame)
    {
        Frame();
        if (singer->state == AI_Base::AttackState && !screaming)
            ++screams;
        screaming = singer->state == AI_Base::AttackState;
        if (!screaming)
        {
            EXPECT_NE(animator->GetCurrentLayerName(), "Cower") << "frame " << frame;
        }
    }
    // 180 frames of 0.02 s are 3.6 s, and 3.6 / 0.6 is 6 screams; the bounds allow one either way.
    EXPECT_GE(screams, 5) << screams;
    EXPECT_LE(screams, 7) << screams;
    EXPECT_TRUE(Near(singer->transform()->position(), Vector2(300.0f, 180.0f)));
}

TEST_F(SongstressTest, ARingBuffsEachOrdinaryEnemyOnceAndNeverABoss)
{
    // The three enemies are at most about 11 units from the rings' centre at (300, 185), well
    // within radius 30. Only their tags can make the difference: "enemy", "enemy" with "boss", and
    // none.
    DumDum* plain = Buffable(Vector2(300.0f, 180.0f));
    DumDum* boss = Buffable(Vector2(310.0f, 180.0f));
    boss->gameObject->tags().Add("boss");
    DumDum* untagged = Buffable(Vector2(290.0f, 180.0f));
    untagged->gameObject->tags().Clear();
    // If both rings applied their buff, the damage would go from 10 to 40 instead of 20.
    for (int i = 0; i < 2; ++i) // two rings over the same enemies
        OrvelEngine::Prefab::Instantiate(ring, nullptr, Vector2(300.0f, 185.0f), false);
    Load();
    Frame();
    Frame();
    EXPECT_TRUE(plain->status.flags[Status::Buffed]);
    EXPECT_FLOAT_EQ(plain->Damage, 20.0f); // once, not twice
    EXPECT_FALSE(boss->status.flags[Status::Buffed]);
    EXPECT_FLOAT_EQ(boss->Damage, 10.0f);
    EXPECT_FLOAT_EQ(untagged->Damage, 10.0f);

    // The ring grows by Speed each frame, whatever the frame's length.
    Scream* scream = GameObject::Find("Ring")->GetComponent<Scream>();
    // The ring has already grown during the two frames above, so the check uses the difference and
    // not a fixed radius.
    const float radius = scream->ring->GetRadius();
    // This frame is 25 times as long as the usual 0.02 s, so growth scaled by time would not come
    // to exactly 2.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(scream->ring->GetRadius(), radius + 2.0f);
}

TEST_F(SongstressTest, ASongstressOutsideThePhysicsGridCowersAndStaysIdle)
{
    // No animator is attached, so the state alone is checked.
    Songstress* singer = Enemy<Songstress>(Vector2(3000.0f, 180.0f), "Singer");
    Load();
    Frame();
    Frame();
    EXPECT_EQ(singer->state, AI_Base::IdleState);
    // Moving the same object inside shows that the idle state is not final: one frame is enough to
    // leave it.
    singer->transform()->SetPosition(Vector2(300.0f, 180.0f));
    Frame();
    EXPECT_EQ(singer->state, AI_Base::MoveState);
}
} // namespace EnemyTests
