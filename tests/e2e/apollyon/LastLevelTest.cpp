// The last level played from outside: past the Dreadnaught's bay and through the door to Apollyon,
// whose death (by the boss-kill cheat) runs the ending cut-scene; what the cut-scene shows when it
// ends leads to the credits.

#include "../EndToEndFixture.h"

namespace
{
using namespace e2e;

TEST_F(EndToEndTest, TheBossKilledInTheLastLevelEndsTheGameInTheCredits)
{
    SetInitialScene("scenes/apollyon");
    Start();
    const std::string window = WaitForWindow(std::chrono::seconds(30));
    ASSERT_FALSE(window.empty()) << "no window appeared";
    ASSERT_TRUE(WaitForOutput("Running game loop", std::chrono::seconds(30)));
    ASSERT_EQ(std::system(OnDisplay("xdotool windowfocus --sync " + window).c_str()), 0);
    // God mode ("0") keeps the player standing through the missiles and the boss's attacks.
    const Clock::time_point godEnd = Clock::now() + std::chrono::seconds(10);
    bool god = false;
    while (!god && Clock::now() < godEnd && Running())
    {
        std::system(OnDisplay("xdotool key 0").c_str());
        god = WaitForOutput("GOD MODE Activated", std::chrono::seconds(1));
    }
    ASSERT_TRUE(god);
    // Walking right, firing, leads along the bay, through the door and up to the boss, which wakes as
    // the player comes near; the cheat ("o") only kills a boss that is awake, so it is pressed until
    // the credits come. Nothing else leads there: the cut-scene shows "AfterCinematic" when it ends.
    std::system(OnDisplay("xdotool mousemove --window " + window + " 1100 360 mousedown 1 keydown d").c_str());
    const std::string credits = "Loading Scene: assets/scenes/credits.scene";
    const Clock::time_point end = Clock::now() + std::chrono::seconds(120);
    bool ended = false;
    while (!ended && Clock::now() < end && Running())
    {
        std::system(OnDisplay("xdotool key o").c_str());
        ended = WaitForOutput(credits, std::chrono::seconds(1));
    }
    std::system(OnDisplay("xdotool keyup d mouseup 1").c_str());
    EXPECT_TRUE(ended) << "the credits never loaded";
    EXPECT_TRUE(Running()) << "the program ended by itself";
    EXPECT_EQ(Complaints(), std::vector<std::string>());
}
} // namespace
