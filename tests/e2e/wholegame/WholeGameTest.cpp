// The whole game played from outside, the way a player goes through it: the splash, the menu, the
// equip screen, the first level captured, its score and rewards, the Twin Souls and their score and
// rewards, the last level with the Dreadnaught passed by and Apollyon killed, the ending and the
// credits (both bosses die by the boss-kill cheat, so their death sequences run); then back through
// the menu into the first level, where a player who walks into the enemies without firing dies into the
// defeat scene.
// The scenes must load in that order, and nothing may be complained of on the way.

#include "GamePlay.h"

namespace
{
using namespace e2e;

TEST_F(GameTest, FromTheSplashThroughEveryLevelToTheCreditsThenADeathIntoTheDefeat)
{
    ASSERT_NO_FATAL_FAILURE(StartIn(""));
    // The splash goes on at a click; the menu's "Play", then the equip screen's "Go!".
    ASSERT_TRUE(ClickInto(0, -300, "scenes/mainmenu"));
    ASSERT_TRUE(ClickInto(0, 40, "scenes/equip"));
    ASSERT_TRUE(ClickInto(460, -330, "scenes/level1"));

    // The first level: past its dialogue, walking east and firing through the door into the capture
    // zone, which takes about fourteen seconds to fill while its spawner sends enemies.
    ASSERT_TRUE(PlayPastTheDialogue()) << "the opening dialogue never ended";
    ASSERT_TRUE(GodMode());
    ASSERT_TRUE(HoldUntil(Aim(1100, 360) + " keydown d", "", "scenes/score", std::chrono::seconds(90)))
        << "the zone was never captured";
    // The score's "Continue", then the rewards' "Next level", which goes where the level said.
    ASSERT_TRUE(ClickInto(0, -250, "scenes/rewards"));
    ASSERT_TRUE(ClickInto(180, -320, "scenes/twinsouls"));

    // The Twin Souls stand straight above the player: walking up wakes them, and the cheat held down
    // kills them once awake; their score scene follows their death.
    ASSERT_TRUE(GodMode());
    ASSERT_TRUE(HoldUntil(Aim(640, 60) + " keydown w keydown o", "", "scenes/scoreTwins", std::chrono::seconds(40)));
    Keys("keyup o");
    ASSERT_TRUE(ClickInto(0, -250, "scenes/rewardsTwins"));
    ASSERT_TRUE(ClickInto(180, -320, "scenes/apollyon"));

    // The last level: east past the Dreadnaught and through the door to Apollyon, which wakes as the
    // player comes near; the cheat kills it once awake, and the ending leads to the credits.
    ASSERT_TRUE(GodMode());
    ASSERT_TRUE(HoldUntil(Aim(1100, 360) + " keydown d", "key o", "scenes/credits", std::chrono::seconds(120)))
        << "the ending never led to the credits";

    // Back to the menu and into the first level, where the player walks into the enemies without
    // firing: the crowd on the way to the ring ends the run.
    ASSERT_TRUE(ClickInto(-640, -390, "scenes/mainmenu"));
    ASSERT_TRUE(ClickInto(0, 40, "scenes/equip"));
    ASSERT_TRUE(ClickInto(460, -330, "scenes/level1"));
    ASSERT_TRUE(PlayPastTheDialogue()) << "the opening dialogue never ended";
    EXPECT_TRUE(HoldUntil("keydown d", "", "scenes/defeat", std::chrono::seconds(120))) << NoDeath();

    const std::vector<std::string> order = {
        "scenes/splash",    "scenes/mainmenu", "scenes/equip",  "scenes/level1",   "scenes/score",
        "scenes/rewards",   "scenes/twinsouls", "scenes/scoreTwins", "scenes/rewardsTwins", "scenes/apollyon",
        "scenes/credits",   "scenes/mainmenu", "scenes/equip",  "scenes/level1",   "scenes/defeat"};
    EXPECT_EQ(Loaded(), order);
    EXPECT_TRUE(Running()) << "the program ended by itself";
    EXPECT_EQ(Complaints(), std::vector<std::string>());
}
} // namespace
