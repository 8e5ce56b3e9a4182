// The first level played from outside: walking and firing hurts the enemies, and the skip cheat
// leaves through the level's "nextLevel".

#include "../EndToEndFixture.h"

namespace
{
using namespace e2e;
TEST_F(EndToEndTest, TheFirstLevelPlaysMovingAndFiringAtTheEnemiesAndTheSkipCheatGoesOn)
{
    SetInitialScene("scenes/level1");
    Start();
    const std::string window = WaitForWindow(std::chrono::seconds(30));
    ASSERT_FALSE(window.empty()) << "no window appeared";
    ASSERT_TRUE(WaitForOutput("Running game loop", std::chrono::seconds(30)));
    ASSERT_EQ(std::system(OnDisplay("xdotool windowfocus --sync " + window).c_str()), 0);
    // Aimed right of the player, firing and walking right into the enemies that come for it; the gun
    // cheat ("8") saves the records, which hold the damage dealt so far.
    std::system(OnDisplay("xdotool mousemove --window " + window + " 1100 360 mousedown 1 keydown d").c_str());
    const fs::path records = root / "home/OrvelEngine/data/records/Kelvorn Movra.record";
    const Clock::time_point end = Clock::now() + std::chrono::seconds(30);
    double dealt = 0.0;
    while (Clock::now() < end && Running() && (dealt = RecordNumber(records, "TotalDamageDealt")) <= 0.0)
    {
        std::system(OnDisplay("xdotool key 8").c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    std::system(OnDisplay("xdotool keyup d mouseup 1").c_str());
    EXPECT_GT(dealt, 0.0) << "no bullet hurt an enemy";
    EXPECT_GT(RecordNumber(records, "TotalTime"), -1.0);
    // The skip cheat leaves through the level's "nextLevel".
    std::system(OnDisplay("xdotool key l").c_str());
    EXPECT_TRUE(WaitForOutput("Cheat: Skip level!", std::chrono::seconds(10)));
    const std::string loaded = "Loading Scene: assets/scenes/level1.scene";
    const Clock::time_point reloaded = Clock::now() + std::chrono::seconds(10);
    const auto loadsSoFar = [&] {
        const std::vector<std::string> lines = Lines(root / "stdout.txt");
        return size_t(std::count(lines.begin(), lines.end(), loaded));
    };
    size_t loads = 0;
    while (Clock::now() < reloaded && Running() && (loads = loadsSoFar()) < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(loads, 2u) << "the next level never loaded";
    EXPECT_TRUE(Running()) << "the program ended by itself";
    EXPECT_EQ(Complaints(), std::vector<std::string>());
}
} // namespace
