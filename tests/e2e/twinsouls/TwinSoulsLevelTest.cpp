// The Twin Souls level played from outside: walking up wakes the twins, shots at them are counted as
// damage dealt, the boss-kill cheat runs their death into "scenes/scoreTwins", and its continue
// button leads to the rewards.

#include "../level/LevelPlay.h"

namespace
{
using namespace e2e;
TEST_F(LevelTest, TheTwinSoulsTakeShotsDieByTheCheatAndTheScoreLeadsToTheRewards)
{
    ASSERT_NO_FATAL_FAILURE(StartIn("scenes/twinsouls"));
    // The boss stands straight above the player: walking up wakes it, and the gun aimed up fires at
    // it. The player walks on until a shot lands (on a loaded machine a step of fixed length may fall
    // short of waking the twins), under god mode so their swipes cannot end the run. The gun cheat
    // ("8") saves the records, which hold the damage dealt so far.
    ASSERT_TRUE(GodMode());
    std::system(OnDisplay("xdotool mousemove --window " + window + " 640 60 mousedown 1 keydown w").c_str());
    const fs::path records = RecordsFile(root);
    const Clock::time_point end = Clock::now() + std::chrono::seconds(40);
    double dealt = 0.0;
    while (Clock::now() < end && Running() && (dealt = RecordNumber(records, "TotalDamageDealt")) <= 0.0)
    {
        std::system(OnDisplay("xdotool key 8").c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    std::system(OnDisplay("xdotool keyup w mouseup 1").c_str());
    ASSERT_GT(dealt, 0.0) << "no shot hurt the twins";
    // The cheat held down: the death runs, and the score scene follows a few seconds later.
    std::system(OnDisplay("xdotool keydown o").c_str());
    const bool scored = WaitForOutput("Loading Scene: assets/scenes/scoreTwins.scene", std::chrono::seconds(30));
    std::system(OnDisplay("xdotool keyup o").c_str());
    ASSERT_TRUE(scored) << "the twins' death never led to the score scene";
    // The score screen's continue button (its centre at 0, -250 of the 1600 by 900 layout).
    EXPECT_TRUE(ClickUntil(window, 640, 560, "Loading Scene: assets/scenes/rewardsTwins.scene", std::chrono::seconds(30)));
    EXPECT_TRUE(Running()) << "the program ended by itself";
    EXPECT_EQ(Complaints(), std::vector<std::string>());
}
} // namespace
