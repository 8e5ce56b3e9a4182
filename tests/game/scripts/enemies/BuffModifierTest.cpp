/*
 * Checks how a timed boost multiplies an enemy's damage and speed and divides them back when it
 * ends. Both tests get an idle boost from Buffed, apply it themselves and run past its 0.5 s.
 */
#include "game/scripts/enemies/BuffModifier.h"

#include <gtest/gtest.h>

#include "tests/game/scripts/enemies/EnemyFixture.h"

namespace EnemyTests
{
class BuffModifierTest : public EnemyFixture
{
protected:
    BuffModifier* Buffed(float damageBuff, float speedBuff)
    {
        enemy = Enemy<AI_Base>(Vector2(100.0f, 100.0f));
        enemy->Damage = 10.0f;
        enemy->Speed = 50.0f;
        BuffModifier* buff = enemy->gameObject->AddComponent<BuffModifier>();
        buff->BuffDuration = 0.5f;
        buff->damageBuff = damageBuff;
        buff->speedBuff = speedBuff;
        Load();
        // The boost needs this frame before Apply, so that it has found its Target.
        Frame();
        TakeLog();
        return buff;
    }

    AI_Base* enemy = nullptr;
};

TEST_F(BuffModifierTest, ABoostRaisesDamageAndSpeedForItsDurationThenTakesThemBack)
{
    BuffModifier* buff = Buffed(2.0f, 1.5f);
    EXPECT_EQ(buff->Target.get(), enemy);
    buff->Apply();
    EXPECT_TRUE(buff->Buffed);
    EXPECT_EQ(enemy->Damage, 20.0f);
    EXPECT_EQ(enemy->Speed, 75.0f);
    Run(0.4f);
    EXPECT_EQ(enemy->Damage, 20.0f);
    buff->Apply(); // again while it runs: multiplied again, the timer restarted
    EXPECT_EQ(enemy->Damage, 40.0f);
    // 0.8 s after the first Apply, past its 0.5 s, yet still running because the second restarted
    // the timer.
    Run(0.4f);
    EXPECT_TRUE(buff->Buffed);
    Run(0.2f);
    EXPECT_FALSE(buff->Buffed);
    // Both boosts are undone together: damage from 40 to 10, speed from 112.5 to 50.
    EXPECT_FLOAT_EQ(enemy->Damage, 10.0f);
    EXPECT_FLOAT_EQ(enemy->Speed, 50.0f);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(BuffModifierTest, AZeroFactorIsLeftOutOfTheBoostAndItsEndWithAWarning)
{
    BuffModifier* buff = Buffed(0.0f, 2.0f);
    buff->Apply();
    EXPECT_EQ(enemy->Damage, 10.0f);
    EXPECT_EQ(enemy->Speed, 100.0f);
    // Comes from Apply; the end of the boost logs nothing more.
    EXPECT_EQ(TakeLog(), "WARNING__ : BuffModifier: damageBuff is 0; the boost leaves it out\n");
    Run(0.6f);
    EXPECT_FALSE(buff->Buffed);
    EXPECT_EQ(enemy->Damage, 10.0f); // neither wiped out nor divided by zero
    EXPECT_EQ(enemy->Speed, 50.0f);
    EXPECT_EQ(TakeLog(), "");
}
} // namespace EnemyTests
