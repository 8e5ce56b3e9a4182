// The last level played from outside: the Dreadnaught in its bay shot while its shield is down, then
// east through the door to Apollyon, whose death (by the boss-kill cheat) runs the ending cut-scene;
// what the cut-scene shows when it ends leads to the credits.

#include "../wholegame/GamePlay.h"

namespace
{
using namespace e2e;

TEST_F(GameTest, TheDreadnaughtTakesShotsAndApollyonKilledEndsTheGameInTheCredits)
{
    ASSERT_NO_FATAL_FAILURE(StartIn("scenes/apollyon"));
    // God mode keeps the player standing through the missiles and the boss's attacks.
    ASSERT_TRUE(GodMode());
    // A step east brings the turret within its range; aimed at it, the shots that reach it while its
    // shield is down are counted as damage dealt (the gun cheat saves the records).
    Keys("keydown d");
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // the length of the step, not a wait
    Keys("keyup d " + Aim(1000, 200));
    const Clock::time_point end = Clock::now() + std::chrono::seconds(30);
    double dealt = 0.0;
    while (Clock::now() < end && Running() && (dealt = RecordNumber(RecordsFile(root), "TotalDamageDealt")) <= 0.0)
        SaveRecords();
    Keys("mouseup 1");
    EXPECT_GT(dealt, 0.0) << "no shot hurt the Dreadnaught";
    // Walking east, firing, leads through the door up to the boss, which wakes as the player comes
    // near; the cheat ("o") only kills a boss that is awake, so it is pressed until the credits come.
    // Nothing else leads there: the cut-scene shows "AfterCinematic" when it ends.
    EXPECT_TRUE(HoldUntil(Aim(1100, 360) + " keydown d", "key o", "scenes/credits", std::chrono::seconds(120)))
        << "the ending never led to the credits";
    EXPECT_TRUE(Running()) << "the program ended by itself";
    EXPECT_EQ(Complaints(), std::vector<std::string>());
}
} // namespace
