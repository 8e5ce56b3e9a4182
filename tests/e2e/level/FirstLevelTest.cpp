// The first level played from outside: walking and firing hurts the enemies and the skip cheat
// leaves through the level's "nextLevel"; capturing the zone leads to the score and rewards scenes;
// the player dies into the defeat scene, also one who only walks to the ring; Escape pauses and
// resumes; guns change with 1-3 and the wheel; walking over a power-up picks it up.

#include <functional>

#include "LevelPlay.h"

namespace
{
using namespace e2e;

// Aims right of the player and holds the fire button and D: the player walks east, firing.
const char* const WalkEastFiring = "mousemove --window %s 1100 360 mousedown 1 keydown d";

std::string Command(const char* format, const std::string& window)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, window.c_str());
    return buffer;
}

TEST_F(LevelTest, WalkingAndFiringHurtsTheEnemiesAndTheSkipCheatGoesToTheNextLevel)
{
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    ASSERT_TRUE(PlayPastTheDialogue()) << "the opening dialogue never ended";
    Keys(Command(WalkEastFiring, window));
    const Clock::time_point end = Clock::now() + std::chrono::seconds(60);
    double dealt = 0.0;
    while (Clock::now() < end && Running() && (dealt = RecordNumber(RecordsFile(root), "TotalDamageDealt")) <= 0.0)
        SaveRecords();
    Keys("keyup d mouseup 1");
    EXPECT_GT(dealt, 0.0) << "no bullet hurt an enemy";

    const std::string next = ShippedNextLevel();
    ASSERT_FALSE(next.empty()) << "level1.scene names no nextLevel";
    const size_t before = Count(LoadLine(next));
    Keys("key l");
    EXPECT_TRUE(WaitForOutput("Cheat: Skip level!", std::chrono::seconds(20)));
    EXPECT_TRUE(WaitForLoads(next, before, std::chrono::seconds(30))) << next << " never loaded";
    EXPECT_TRUE(Running()) << "the program ended by itself";
    EXPECT_EQ(Complaints(), std::vector<std::string>());
}

TEST_F(LevelTest, CapturingTheZoneLeadsToTheScoreThenTheRewardsWithTheRecordsWritten)
{
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    ASSERT_TRUE(PlayPastTheDialogue());
    // God mode keeps the player standing while the enemies crowd the zone.
    ASSERT_TRUE(GodMode());
    // The zone lies against the east wall: walking east ends in it, and shooting clears the way.
    Keys(Command(WalkEastFiring, window));
    const bool scored = WaitForLoads("scenes/score", 0, std::chrono::seconds(90));
    Keys("keyup d mouseup 1");
    ASSERT_TRUE(scored) << "the zone was never captured";
    // The score screen writes its score; the level wrote its time and coins.
    const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end && Running() && RecordNumber(RecordsFile(root), "CurrentScore") < 0.0)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_GE(RecordNumber(RecordsFile(root), "CurrentScore"), 0.0);
    EXPECT_GT(RecordNumber(RecordsFile(root), "TotalTime"), 0.0);
    EXPECT_GE(RecordNumber(RecordsFile(root), "coin0"), 0.0);
    // Its continue button, at the middle of the window 200 pixels down.
    EXPECT_TRUE(ClickUntil(window, 640, 560, LoadLine("scenes/rewards"), std::chrono::seconds(20)));
    EXPECT_TRUE(Running());
    EXPECT_EQ(Complaints(), std::vector<std::string>());
}

TEST_F(LevelTest, APlayerWhoLetsTheEnemiesInDiesIntoTheDefeatScene)
{
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    ASSERT_TRUE(PlayPastTheDialogue());
    // Two seconds' walk east, into the middle spawner's ring where more DumDums and Polyps appear; then
    // pacing there without firing, so the enemies keep finding new paths to the player.
    Keys("keydown d sleep 2 keyup d");
    const Clock::time_point end = Clock::now() + std::chrono::seconds(120);
    bool died = false;
    for (int step = 0; Clock::now() < end && Running() && !(died = Count(LoadLine("scenes/defeat")) > 0); ++step)
        Keys(step % 2 == 0 ? "keydown a sleep 0.5 keyup a" : "keydown d sleep 0.5 keyup d");
    ASSERT_TRUE(died) << NoDeath();
    EXPECT_TRUE(Running());
    EXPECT_EQ(Complaints(), std::vector<std::string>());
}

TEST_F(LevelTest, APlayerWhoOnlyWalksToTheRingWithoutFiringDiesBeforeItIsCaptured)
{
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    ASSERT_TRUE(PlayPastTheDialogue());
    // East along the middle line, through the door in the wall and into the ring against the east
    // wall, never firing: the spawners on the way and the ring's own crowd must end the run first.
    Keys("keydown d");
    const Clock::time_point end = Clock::now() + std::chrono::seconds(120);
    bool died = false, captured = false;
    while (Clock::now() < end && Running() && !died && !captured)
    {
        died = Count(LoadLine("scenes/defeat")) > 0;
        captured = Count(LoadLine("scenes/score")) > 0;
        if (!died && !captured)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Keys("keyup d");
    EXPECT_FALSE(captured) << "the ring was captured without a shot fired";
    EXPECT_TRUE(died) << NoDeath();
    EXPECT_TRUE(Running());
    EXPECT_EQ(Complaints(), std::vector<std::string>());
}

TEST_F(LevelTest, EscapePausesAndResumesGunsChangeAndAPowerUpIsPickedUp)
{
    // A loadout of the three starting guns.
    ASSERT_NO_FATAL_FAILURE(StartLevel(R"({"WeaponSlot0": "prefabs/weapons/EternityPistol",
        "WeaponSlot1": "prefabs/weapons/Teatime", "WeaponSlot2": "prefabs/weapons/EngravedShotgun"})"));
    ASSERT_TRUE(PlayPastTheDialogue());
    ASSERT_TRUE(GodMode()); // the enemies would end the test early

    // Paused, the play time stands; resumed, it runs on.
    Keys("key Escape");
    const double pausedAt = SavedPlayTime();
    const Clock::time_point later = Clock::now() + std::chrono::milliseconds(800);
    while (Clock::now() < later)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(SavedPlayTime(), pausedAt) << "the game ran on while paused";
    Keys("key Escape");
    double resumedAt = pausedAt;
    const Clock::time_point resumeEnd = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < resumeEnd && Running() && (resumedAt = SavedPlayTime()) <= pausedAt)
    {
    }
    EXPECT_GT(resumedAt, pausedAt) << "the game never resumed";

    // Each key and the wheel make another gun the current one, which the records keep. The keys are
    // tapped (xdotool lets go of a key a few milliseconds after pressing it, often within one frame),
    // and tapped again each second until the gun changes.
    const auto currentAfter = [&](const std::string& keys, const std::function<bool(const std::string&)>& done) {
        const Clock::time_point end = Clock::now() + std::chrono::seconds(8);
        std::string current;
        Clock::time_point again = Clock::now();
        while (Clock::now() < end && Running() && !done(current = RecordString(RecordsFile(root), "CurrentWeapon")))
        {
            if (Clock::now() >= again)
            {
                Keys(keys);
                again = Clock::now() + std::chrono::seconds(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return current;
    };
    for (const auto& [key, slot] : std::vector<std::pair<std::string, std::string>>{
             {"2", "WeaponSlot1"}, {"3", "WeaponSlot2"}, {"1", "WeaponSlot0"}})
        EXPECT_EQ(currentAfter("key " + key,
                               [&](const std::string& now) { return now == slot; }),
                  slot);
    const std::string wheeled =
        currentAfter("click --window " + window + " 5", [](const std::string& now) { return now != "WeaponSlot0"; });
    EXPECT_TRUE(wheeled == "WeaponSlot1" || wheeled == "WeaponSlot2") << "the wheel changed no gun: " << wheeled;

    // A power-up lies east of the start.
    Keys("keydown d");
    EXPECT_TRUE(WaitForOutput("Picked Up Power Up. ", std::chrono::seconds(30)));
    Keys("keyup d");
    EXPECT_TRUE(Running());
    EXPECT_EQ(Complaints(), std::vector<std::string>());
}
} // namespace
