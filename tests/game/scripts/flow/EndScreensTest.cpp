/*
 * Plays the screens that follow a level (score, rewards, defeat hint, credits) as small scenes
 * built in code and stepped frame by frame. A test writes the level's statistics into Records,
 * builds the objects the scripts look up by name, calls Load and then Step or Run, and reads back
 * texts, records, fill amounts and active flags. Records carry the data between the screens: the
 * score screen stores CurrentScore, and the rewards tests begin by writing that same key. Several
 * tests build one scene after another under the same names, so they destroy the old objects and
 * step once before the next round.
 */
#include <climits>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/scripts/flow/CreditsScroller.h"
#include "game/scripts/flow/DefeatDescription.h"
#include "game/scripts/flow/RewardAnimationSequence.h"
#include "game/scripts/flow/RewardsScreen.h"
#include "game/scripts/flow/VictoryScreen.h"
#include "tests/game/scripts/flow/ScreensFixture.h"

namespace ScreenTests
{
using OrvelEngine::Input;
using OrvelEngine::KeyCode;
using OrvelEngine::Records;

// Adds the score scene and its inputs to the shared fixture. The defeat and credits tests need
// none of these helpers, just those of the base class.
class EndScreensTest : public ScreensFixture
{
protected:
    // The score scene: the screen with its five statistic children and their texts.
    VictoryScreen* ScoreScene()
    {
        // Each statistic gets the path Score/X/XText, for example Score/Rank/RankText. StatText
        // builds the same path, so both have to change together.
        GameObject* screenObject = Root("Score");
        for (const char* stat : {"Rank", "MaxCombo", "TotalTime", "TotalKilled", "TotalDamageTaken"})
            TextOn(Child(Child(screenObject, stat), (std::string(stat) + "Text").c_str()));
        // Added once the children exist. The caller can still set multipliers and ranks on the
        // returned screen until it calls Load.
        return screenObject->AddComponent<VictoryScreen>();
    }

    // Finds the text by its path from the root, so a test that builds a second score scene has to
    // destroy the first or this could read the old one.
    static std::string StatText(const char* stat)
    {
        return ShownText(GameObject::Find(std::string("Score/") + stat + "/" + stat + "Text"));
    }

    // Stores time and both damages as floats, and combo, coins and kills as ints. The kind
    // matters: a string or a bool under one of the number keys reads as 0.
    static void LevelRecords(float time, int combo, int coins, int killed, float taken, float dealt)
    {
        Records::SetFloat("TotalTime", time);
        Records::SetInt("MaxCombo", combo);
        Records::SetInt("coin0", coins);
        Records::SetInt("TotalKilled", killed);
        Records::SetFloat("TotalDamageTaken", taken);
        Records::SetFloat("TotalDamageDealt", dealt);
    }

    // With one weight for all six statistics the score is that weight times their sum. Tests that
    // want a single multiplier to differ set it after this call, which would overwrite it.
    static void SetWeights(VictoryScreen& screen, float weight)
    {
        screen.TimeMultiplier = screen.ComboMultiplier = screen.CoinsMultiplier = weight;
        screen.KilledMultiplier = screen.DmgTakenMultiplier = screen.DmgDealtMultiplier = weight;
    }

    // Lowest scores for each rank, in ascending order. SS is 485 because the statistics 100, 10,
    // 5, 20, 50 and 300 add up to exactly that, which puts a score right on the edge.
    static void SetRanks(VictoryScreen& screen)
    {
        screen.D = 50.0f;
        screen.C = 100.0f;
        screen.B = 200.0f;
        screen.A = 300.0f;
        screen.S = 400.0f;
        screen.SS = 485.0f;
        screen.SSS = 1000.0f;
    }
};

// The fractions in the records show that values are cut off, not rounded: 3725.9 s and 50.6 damage
// are displayed as 3725 s and 50.
TEST_F(EndScreensTest, TheScoreSceneScoresTheLevelsRecordsRanksItAndShowsTheStatistics)
{
    LevelRecords(3725.9f, 10, 5, 20, 50.6f, 300.2f);
    VictoryScreen* screen = ScoreScene();
    // Zero for all first, so that the damage, the coins and the kills add nothing and the sum can
    // be worked out from time and combo alone.
    SetWeights(*screen, 0.0f);
    screen->TimeMultiplier = 0.1f;
    screen->ComboMultiplier = 1.0f;
    SetRanks(*screen);
    Load();
    Step();

    // 3725 x 0.1 + 10 = 382.5, truncated: rank "S" needs 400, so "A".
    EXPECT_EQ(RecordInt("CurrentScore"), 382);
    EXPECT_EQ(StatText("Rank"), "A");
    EXPECT_EQ(StatText("MaxCombo"), "Max Combo: 10");
    // 3725 s is 1 x 3600 + 2 x 60 + 5.
    EXPECT_EQ(StatText("TotalTime"), "Total Time: 1H 2M 5S");
    EXPECT_EQ(StatText("TotalKilled"), "Total Killed: 20");
    EXPECT_EQ(StatText("TotalDamageTaken"), "Total Damage Taken: 50");
}

// Each row plays a whole score scene over the same statistics, so only the weights decide the
// result. In the last row 300 x 1e30 fits no int; converting such a float directly is undefined in
// C++, so the score has to stop at INT_MAX.
TEST_F(EndScreensTest, ScoresAndRanksForTheWeightsAndThresholds)
{
    struct Case
    {
        const char* what;
        float weight;      // every multiplier
        float dealtWeight; // the damage dealt multiplier
        int expectedScore;
        const char* expectedRank;
    };
    // Statistics 100 s, combo 10, 5 coins, 20 kills, 50 taken, 300 dealt.
    const Case cases[] = {
        {"every weight 1", 1.0f, 1.0f, 485, "SS"},      // exactly SS
        {"below C whatever D holds", 0.2f, 0.2f, 97, "D"}, // 97 < C 100, above D 50
        {"a negative sum", 1.0f, -10.0f, 0, "D"},       // 185 - 3000 < 0
        {"beyond the range of int", 1.0f, 1e30f, INT_MAX, "SSS"},
    };
    for (const Case& c : cases)
    {
        LevelRecords(100.0f, 10, 5, 20, 50.0f, 300.0f);
        VictoryScreen* screen = ScoreScene();
        SetWeights(*screen, c.weight);
        // Has to follow SetWeights, which writes this multiplier too.
        screen->DmgDealtMultiplier = c.dealtWeight;
        SetRanks(*screen);
        Load();
        Step();
        EXPECT_EQ(RecordInt("CurrentScore"), c.expectedScore) << c.what;
        EXPECT_EQ(StatText("Rank"), c.expectedRank) << c.what;
        // Frees the name Score for the next row. The destruction takes effect during a frame,
        // hence the Step before the next scene is built.
        GameObject::Find("Score")->Destroy();
        Step();
    }
}

// The death replaces the rank text and nothing else: the same statistics still add up to 485,
// which would have shown "SS".
TEST_F(EndScreensTest, ADeathShowsDefeatAndStillStoresTheScore)
{
    LevelRecords(100.0f, 10, 5, 20, 50.0f, 300.0f);
    Records::SetBool("PlayerDied", true);
    VictoryScreen* screen = ScoreScene();
    SetWeights(*screen, 1.0f);
    SetRanks(*screen);
    Load();
    Step();
    EXPECT_EQ(StatText("Rank"), "Defeat");
    EXPECT_EQ(RecordInt("CurrentScore"), 485);
}

TEST_F(EndScreensTest, StatisticsOfTheWrongKindReadAsNothingAndAMissingRankChildIsSkipped)
{
    Records::SetString("TotalTime", "a long while");
    Records::SetFloat("MaxCombo", 7.9f); // an int record stored as a float truncates
    Records::SetBool("TotalKilled", true);
    GameObject* screenObject = Root("Score");
    // Builds the combo's child only. The screen has to get through its frame with the rank and the
    // other three texts absent.
    TextOn(Child(Child(screenObject, "MaxCombo"), "MaxComboText"));
    VictoryScreen* screen = screenObject->AddComponent<VictoryScreen>();
    // The two unreadable statistics get a weight as well, so a value misread from them would show
    // in the score.
    screen->TimeMultiplier = screen->KilledMultiplier = screen->ComboMultiplier = 1.0f;
    Load();
    Step();
    EXPECT_EQ(screen->StatTime, 0);
    EXPECT_EQ(screen->StatKilled, 0);
    EXPECT_EQ(StatText("MaxCombo"), "Max Combo: 7");
    EXPECT_EQ(RecordInt("CurrentScore"), 7);
}

// Builds the rewards screen with its bar halted. The tests clear Halted themselves, except for the
// intro test, where RewardAnimationSequence has to do it.
class RewardsSceneTest : public ScreensFixture
{
protected:
    // The rewards scene: the bar "Fill", three dings and rings, and reward displays whose image and
    // text start grey; the rings' animations last ringSeconds.
    RewardsScreen* RewardsScene(float ringSeconds = 0.2f)
    {
        // Kept in a member because the tests read the bar's progress from it; each further call of
        // RewardsScene points it at the new bar.
        fill = Root("Fill")->AddComponent<OrvelEngine::UI::Image>();
        RewardsScreen* screen = Root("Rewards")->AddComponent<RewardsScreen>();
        screen->DingName1 = "Ding1";
        screen->DingName2 = "Ding2";
        screen->DingName3 = "Ding3";
        screen->DisplayRingName1 = "Ring1";
        screen->DisplayRingName2 = "Ring2";
        screen->DisplayRingName3 = "Ring3";
        screen->RewardName1 = "Reward1";
        screen->RewardName2 = "Reward2";
        for (int k = 1; k <= 3; ++k)
        {
            // Dings and rings start inactive, since becoming active is the effect the tests look
            // for.
            Root(("Ding" + std::to_string(k)).c_str(), false);
            PlaysOnce(Root(("Ring" + std::to_string(k)).c_str(), false), ringSeconds);
        }
        // RewardName3 stays unset, and a test may point it at a display of its own.
        for (int k = 1; k <= 2; ++k)
        {
            // The screen looks for image and text under the display's first child, so they have to
            // be grandchildren of Reward1 and Reward2, not direct children.
            GameObject* holder = Child(Root(("Reward" + std::to_string(k)).c_str()), "Holder");
            Child(holder, "Icon")->AddComponent<OrvelEngine::UI::Image>()->SetColor(Grey());
            TextOn(Child(holder, "Label"))->SetColor(Grey());
        }
        return screen;
    }

    // A starting colour clearly different from white, so that White turns true only through the
    // screen's own change.
    static OrvelEngine::Color Grey() { return OrvelEngine::Color(0.3f, 0.3f, 0.3f, 1.0f); }

    // The tests ask this about dings that are still inactive, so it relies on Find returning
    // inactive objects too.
    static bool Active(const char* name) { return GameObject::Find(name)->activeSelf(); }

    // Compares exactly, because a lit reward ends on full white and a colour on its way there must
    // not pass. The path has to name an object with a graphic.
    static bool White(const char* path)
    {
        const OrvelEngine::Color c = GameObject::Find(path)->graphic->GetColor();
        return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
    }

    // Null until RewardsScene has run; the object in the scene owns the image.
    OrvelEngine::UI::Image* fill = nullptr;
};

// A threshold is inclusive: 500 reaches 500 and misses 501. The third weapon is unlocked
// beforehand and has to stay so.
TEST_F(RewardsSceneTest, TheScoreUnlocksTheWeaponsWhoseThresholdsItReaches)
{
    Records::SetInt("CurrentScore", 500);
    Records::SetBool("unlockedEquinox", true);
    RewardsScreen* screen = RewardsScene();
    screen->UnlockedWeapon1 = "unlockedTeatime";
    screen->Threshold1 = 500; // reached exactly
    screen->UnlockedWeapon2 = "unlockedScarlet";
    screen->Threshold2 = 501; // one above the score
    screen->UnlockedWeapon3 = "unlockedEquinox";
    screen->Threshold3 = 100;
    Load();
    Step();
    EXPECT_TRUE(RecordTrue("unlockedTeatime"));
    EXPECT_FALSE(RecordTrue("unlockedScarlet"));
    EXPECT_TRUE(RecordTrue("unlockedEquinox"));
}

// With a duration of 2 s the second ding belongs to half the bar, at 1 s, and the third to the
// full bar, at 2 s. The checks sit 0.1 s to either side of these moments, so frame lengths do not
// decide them.
TEST_F(RewardsSceneTest, TheBarWaitsForTheIntroThenFillsOverDurationToTheScoresShare)
{
    Records::SetInt("CurrentScore", 2500);
    RewardsScreen* screen = RewardsScene();
    screen->MaxScore = 1000.0f; // 2500 of 1000: a full bar
    screen->Duration = 2.0f;
    Load();
    // Halted is set from the start, so a whole second of frames leaves the bar empty and the first
    // ding silent.
    Run(1.0f);
    EXPECT_EQ(fill->GetFillAmount(), 0.0f);
    EXPECT_FALSE(Active("Ding1"));

    screen->Halted = false;
    // A fill of about 0.45, just short of the second ding.
    Run(0.9f);
    EXPECT_TRUE(Active("Ding1"));
    EXPECT_TRUE(Active("Ring1"));
    EXPECT_FALSE(Active("Ding2"));
    Run(0.2f);
    EXPECT_TRUE(Active("Ding2"));
    EXPECT_TRUE(Active("Ring2"));
    Run(0.8f); // 1.9 s in
    EXPECT_LT(fill->GetFillAmount(), 1.0f);
    EXPECT_FALSE(Active("Ding3"));
    // 2.1 s in, past the duration: the fill stops at exactly 1 although the score is two and a
    // half times MaxScore.
    Run(0.2f);
    EXPECT_EQ(fill->GetFillAmount(), 1.0f);
    EXPECT_TRUE(Active("Ding3"));
}

// The ring lasts 0.5 s, so its reward is still grey after 0.3 s and white after 0.7 s. The
// duration of 10 s keeps the bar near 0.07 by then, far from the half that starts the second ring.
TEST_F(RewardsSceneTest, ARewardLightsUpOnceItsRingHasPlayed)
{
    Records::SetInt("CurrentScore", 100);
    RewardsScreen* screen = RewardsScene(0.5f);
    screen->MaxScore = 100.0f;
    screen->Duration = 10.0f;
    Load();
    Step();
    screen->Halted = false;
    Run(0.3f);
    EXPECT_FALSE(White("Reward1/Holder/Icon"));
    Run(0.4f);
    EXPECT_TRUE(White("Reward1/Holder/Icon"));
    EXPECT_TRUE(White("Reward1/Holder/Label"));
    EXPECT_FALSE(White("Reward2/Holder/Icon")); // its ring waits for half a bar
}

// Without a positive full-bar score any score aims at a full bar and no score at an empty one, so
// 0.05 s of a 1 s duration gives 0.05 or 0. With no duration the bar jumps to its target in one
// frame, 30 / 100 = 0.3.
TEST_F(RewardsSceneTest, TargetsForEveryFullBarScoreAndDuration)
{
    struct Case
    {
        const char* what;
        int score;
        float maxScore;
        float duration;
        float afterOneFrame; // the bar's fill after one released frame of 0.05 s
    };
    const Case cases[] = {
        {"no full-bar score, a score", 10, 0.0f, 1.0f, 0.05f},
        {"no full-bar score, no score", 0, 0.0f, 1.0f, 0.0f},
        {"no duration fills at once", 30, 100.0f, 0.0f, 0.3f},
        {"a negative full-bar score", 30, -5.0f, 1.0f, 0.05f},
    };
    for (const Case& c : cases)
    {
        Records::SetInt("CurrentScore", c.score);
        RewardsScreen* screen = RewardsScene();
        screen->MaxScore = c.maxScore;
        screen->Duration = c.duration;
        Load();
        // This frame runs while the bar is halted and must not count, so the expected fill comes
        // from the one frame after the release.
        Step(0.05f);
        screen->Halted = false;
        Step(0.05f);
        EXPECT_FLOAT_EQ(fill->GetFillAmount(), c.afterOneFrame) << c.what;
        // The next row builds the same names again, so every root has to go, not just the screen.
        for (GameObject* root : scene().GetRootGameObjects())
            root->Destroy();
        Step();
    }
}

TEST_F(RewardsSceneTest, ADisplayWithoutItsGrandchildrenLeavesThatRewardOutWithOneWarning)
{
    Records::SetInt("CurrentScore", 100);
    RewardsScreen* screen = RewardsScene();
    screen->RewardName3 = "Bare";
    Root("Bare");
    screen->MaxScore = 100.0f;
    screen->Duration = 0.1f;
    // Empties the log, so that the search below sees only what this scene writes.
    TakeLog();
    Load();
    Step();
    screen->Halted = false;
    // Ten times the duration: the bar is full, the rings of 0.2 s have ended, and a warning
    // repeated on later frames would have appeared.
    Run(1.0f);
    const std::string log = TakeLog();
    const std::string warning =
        "WARNING__ : RewardsScreen: the reward display Bare lacks its image and text under its first child\n";
    const std::size_t at = log.find(warning);
    EXPECT_NE(at, std::string::npos) << log;
    // Searches on from the end of the warning, so a second entry naming RewardsScreen fails the
    // test.
    EXPECT_EQ(log.find("RewardsScreen", at + warning.size()), std::string::npos) << log;
    // The bare display stops neither its own ding nor the rewards before it.
    EXPECT_TRUE(Active("Ding3"));
    EXPECT_TRUE(White("Reward2/Holder/Icon"));
}

// First plays until 0.5 s and Second until about 1 s, then the bar object and the weapon display
// appear. Halted is cleared only after the bar's own animation of 0.5 s, at about 1.5 s.
TEST_F(RewardsSceneTest, TheIntroPlaysItsStepsInTurnAndThenReleasesTheBar)
{
    Records::SetInt("CurrentScore", 100);
    RewardsScreen* screen = RewardsScene();
    screen->MaxScore = 100.0f;
    screen->Duration = 1.0f;
    GameObject* intro = Root("Intro");
    GameObject* backdrop = Child(intro, "Backdrop");
    GameObject* first = Child(intro, "First");
    GameObject* second = Child(intro, "Second", false);
    // Much longer than the whole intro: the sequence must not wait for the backdrop, which goes
    // away together with the last step.
    PlaysOnce(backdrop, 10.0f);
    PlaysOnce(first, 0.5f);
    PlaysOnce(second, 0.5f);
    PlaysOnce(Root("Bar", false), 0.5f);
    Root("WeaponDisplay", false);
    auto* sequence = intro->AddComponent<RewardAnimationSequence>();
    sequence->ProgressBarName = "Bar";
    sequence->RewardsScreenName = "Rewards";
    sequence->WeaponDisplayName = "WeaponDisplay";
    Load();

    Run(0.4f);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FALSE(Active("Bar"));
    // 1.2 s in: the steps are over, but the bar object is still playing, so the rewards screen
    // stays halted.
    Run(0.6f);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_TRUE(Active("Bar"));
    EXPECT_TRUE(Active("WeaponDisplay"));
    EXPECT_TRUE(screen->Halted);
    Run(0.6f);
    EXPECT_FALSE(screen->Halted);
    EXPECT_TRUE(sequence->Done);
}

// Fixed seeds make the draws repeatable. Forty of them have to bring up at least six different
// hints, so a choice stuck on a few entries fails.
TEST_F(EndScreensTest, TheDefeatSceneShowsOneOfTheHints)
{
    std::set<std::string> shown;
    for (int seed = 1; seed <= 40; ++seed)
    {
        OrvelEngine::Random::SetSeed(seed);
        GameObject* g = Root("Hint");
        TextOn(g);
        g->AddComponent<Game::DefeatDescription>();
        Load();
        Step();
        const std::string hint = ShownText(g);
        bool listed = false;
        for (const char* known : Game::DefeatDescription::Hints)
            listed = listed || hint == known;
        EXPECT_TRUE(listed) << hint;
        shown.insert(hint);
        g->Destroy();
        Step();
    }
    EXPECT_GT(shown.size(), 5u);
    // Pins the entry at index 5, so a hint inserted before it shows up here.
    EXPECT_EQ(std::string(Game::DefeatDescription::Hints[5]), "Press F to pay respects.");
}

// The plain speed is 80 per second, 40 in a frame of 0.5 s. Space or the left mouse button raises
// it to 2000 per second, 1000 a frame, but has no effect while an object named DialogueEnd exists.
TEST_F(EndScreensTest, TheCreditsScrollFasterOnlyOnceTheClosingDialogueIsGoneAndStartOver)
{
    GameObject* credits = Root("Credits");
    credits->AddComponent<Game::Movra::CreditsScroller>();
    GameObject* dialogue = Root("DialogueEnd");
    Load();
    Input::SetKeyState(KeyCode::Space, true);
    Step(0.5f);
    EXPECT_FLOAT_EQ(credits->transform()->localPosition().y, 40.0f);

    dialogue->Destroy();
    Step(0.5f); // the dialogue is gone by the end of this frame
    // Later checks count from here, so they do not depend on the speed of the frame in which the
    // dialogue went.
    const float before = credits->transform()->localPosition().y;
    Step(0.5f);
    EXPECT_FLOAT_EQ(credits->transform()->localPosition().y, before + 1000.0f);
    Input::SetKeyState(KeyCode::Space, false);
    Input::SetKeyState(KeyCode::MouseLeft, true);
    Step(0.5f);
    EXPECT_FLOAT_EQ(credits->transform()->localPosition().y, before + 2000.0f);
    Input::SetKeyState(KeyCode::MouseLeft, false);
    Step(0.5f);
    EXPECT_FLOAT_EQ(credits->transform()->localPosition().y, before + 2040.0f);

    // 8999 + 40 = 9039 is past the height at which a column without lines starts over. The restart
    // resets x too, hence the 30.
    credits->transform()->SetLocalPosition(OrvelEngine::Vector2(30.0f, 8999.0f));
    Step(0.5f);
    EXPECT_FLOAT_EQ(credits->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(credits->transform()->localPosition().y, -450.0f);
}
// With lines, the credits start over once the lowest line's lower edge has left the top of the view
// (450 above its centre), not after a long scroll over an empty screen.
TEST_F(EndScreensTest, TheCreditsStartOverWhenTheirLastLineHasScrolledOut)
{
    GameObject* credits = Root("Credits");
    credits->AddComponent<Game::Movra::CreditsScroller>();
    // The lowest line is in the middle of the list on purpose. Going by the last child, at -120,
    // the credits would start over past 450 + 140 = 590, too early for the 768 checked below.
    for (const float y : {0.0f, -300.0f, -120.0f})
    {
        OrvelEngine::UI::RectTransform* line = Child(credits, "Line")->AddRectTransform();
        line->SetLocalPosition(OrvelEngine::Vector2(0.0f, y));
        line->SetHeight(40.0f);
    }
    Load();
    // The lowest line's lower edge is 320 below the column: the credits are out of view past 770.
    credits->transform()->SetLocalPosition(OrvelEngine::Vector2(0.0f, 760.0f));
    // 760 + 80 x 0.1 = 768, still short of 770; the next frame would reach 776 and starts over
    // instead.
    Step(0.1f);
    EXPECT_FLOAT_EQ(credits->transform()->localPosition().y, 768.0f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(credits->transform()->localPosition().y, -450.0f);
}
} // namespace ScreenTests
