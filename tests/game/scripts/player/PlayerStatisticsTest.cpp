/*
 * Drives the combo counter and its on-screen text with direct calls and timed frames, then checks
 * the figures, label, phrases, sounds and level records. A hit enters through AddComboHit on the
 * statistics, which keeps the count and best figure and passes the count on to the current
 * ComboText instance. The fixture loads both components and runs one frame before a test body
 * starts. Time advances through frames alone, so hits made with no frame between them fall at the
 * same instant.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioSource.h"
#include "engine/ui/Text.h"
#include "tests/game/scripts/player/PlayerLevelFixture.h"

namespace PlayerTests
{
using UiText = OrvelEngine::UI::Text;

// A level with statistics (a combo lasts 2 s) and a combo text with its five phrases and an audio
// source; thresholds 5, 10, 20, 35 and 50, one sound per tier.
class PlayerStatisticsTest : public PlayerLevelFixture
{
protected:
    PlayerStatisticsTest()
    {
        statistics = Root("Player")->AddComponent<PlayerStatistics>();
        statistics->ComboTimer = 2.0f;
        PlayerStatistics::instance = statistics->observer_from_this<PlayerStatistics>();

        GameObject* comboObject = Root("Combo");
        label = comboObject->AddComponent<UiText>();
        label->SetColor(OrvelEngine::Color(0.5f, 0.25f, 1.0f, 1.0f));
        audio = comboObject->AddComponent<OrvelEngine::AudioSource>();
        combo = comboObject->AddComponent<ComboText>();
        // The three arrays run in parallel: index k holds the threshold, field and clip of tier k
        // + 1, so their order must match.
        const int thresholds[] = {5, 10, 20, 35, 50};
        int* fields[] = {&combo->ComboThreshold1, &combo->ComboThreshold2, &combo->ComboThreshold3,
                         &combo->ComboThreshold4, &combo->ComboThreshold5};
        stde::shared_ptr<OrvelEngine::AudioClip>* clips[] = {&combo->OverkillSFX, &combo->BulletShowtimeSFX,
                                                             &combo->BulletHellSFX, &combo->ComboQueenSFX,
                                                             &combo->HOESFX};
        for (int k = 0; k < ComboText::TierCount; ++k)
        {
            *fields[k] = thresholds[k];
            sounds.push_back(stde::shared_ptr<OrvelEngine::AudioClip>(
                new OrvelEngine::AudioClip("sfx/tier" + std::to_string(k + 1))));
            *clips[k] = sounds.back();
            // Phrase names count from 1 while the vectors count from 0: k = 0 makes
            // "ComboPhrase1". ShownPhrases adds the same 1 back.
            GameObject* phrase = Child(comboObject, ("ComboPhrase" + std::to_string(k + 1)).c_str(), false);
            phrase->AddComponent<UiText>()->SetColor(OrvelEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
            phrases.push_back(phrase);
        }
        // Loading and one frame come after the whole tree is built, so a test starts with the
        // label already made transparent.
        Load();
        Frame();
    }

    // Frames until the running combo has ended.
    void RunUntilTheComboEnds()
    {
        // The bound turns a combo that never ends into a failed assertion instead of an endless
        // loop. At 0.02 s a frame it allows 20 s, ten times ComboTimer.
        for (int i = 0; i < 1000 && statistics->Combo != 0; ++i)
            Frame();
        ASSERT_EQ(statistics->Combo, 0);
    }

    // Hits n times in the current frame.
    void Hits(int n)
    {
        // No frame runs between the hits, so the combo clock cannot run down among them.
        for (int i = 0; i < n; ++i)
            statistics->AddComboHit();
    }

    // The phrases shown, by number.
    std::vector<int> ShownPhrases() const
    {
        // The numbers come out in ascending order, so comparing with {1} also proves that the
        // other four phrases are hidden.
        std::vector<int> shown;
        for (std::size_t k = 0; k < phrases.size(); ++k)
            if (phrases[k]->activeSelf())
                shown.push_back(static_cast<int>(k) + 1);
        return shown;
    }

    PlayerStatistics* statistics;
    ComboText* combo;
    UiText* label;
    OrvelEngine::AudioSource* audio;
    std::vector<GameObject*> phrases;
    // Shared with the combo text's fields, so a test can tell by pointer identity which tier's
    // clip was set.
    std::vector<stde::shared_ptr<OrvelEngine::AudioClip>> sounds;
};

TEST_F(PlayerStatisticsTest, AComboLastsComboTimerAfterItsLastHitAndTheBestIsRecorded)
{
    EXPECT_EQ(label->GetColor().a, 0.0f); // invisible until the first hit
    EXPECT_EQ(label->GetColor().r, 0.5f);

    Hits(1); // at 0 s
    EXPECT_EQ(label->GetText(), "x1");
    Run(1.0f);
    Hits(1); // at 1 s
    EXPECT_EQ(label->GetText(), "x2");
    // This ends 2.5 s after the first hit. Had the second hit not refilled the clock, the combo
    // would have ended at 2 s.
    Run(1.5f);
    Hits(1); // at 2.5 s, still inside the 2 s after the second hit
    EXPECT_EQ(label->GetText(), "x3");
    EXPECT_EQ(IntRecord("MaxCombo"), 3);

    // The third hit moves the end to 4.5 s: this run stops at 4.4 s, just before it, and the next
    // at 4.6 s.
    Run(1.9f);
    EXPECT_EQ(statistics->Combo, 3);
    Run(0.2f); // 4.6 s: ended
    EXPECT_EQ(statistics->Combo, 0);
    EXPECT_TRUE(combo->Fading);

    // A new combo counts from 1 again, and its lower count must not replace the best of 3.
    Hits(1);
    EXPECT_EQ(label->GetText(), "x1");
    EXPECT_EQ(statistics->MaxCombo, 3);
    EXPECT_EQ(IntRecord("MaxCombo"), 3);
}

TEST_F(PlayerStatisticsTest, WhilePausedTheComboDoesNotRunOutAndAHitOnAComboThatRanOutUnseenOnlyClosesIt)
{
    Hits(2);
    manager->paused = true;
    // More than twice the combo's length passes, yet the time left stays at the full 2 s.
    Run(5.0f);
    EXPECT_EQ(statistics->Combo, 2);
    EXPECT_FLOAT_EQ(statistics->ComboTimeLeft, 2.0f);

    manager->paused = false;
    // Eight steps of 0.25 s, a value floats hold exactly, bring the clock to zero without rounding
    // error. The combo still reads 2 because the update that ends it comes a frame later.
    Run(2.0f, 0.25f);
    // The clock has just reached zero; a hit before the statistics update notices is not counted.
    ASSERT_LE(statistics->ComboTimeLeft, 0.000001f);
    ASSERT_EQ(statistics->Combo, 2);
    // This hit finds the time used up, so it ends the combo instead of making it 3, and the label
    // keeps its old text. The following hit starts at 1.
    Hits(1);
    EXPECT_EQ(statistics->Combo, 0);
    EXPECT_EQ(statistics->MaxCombo, 2);
    EXPECT_EQ(label->GetText(), "x2");
    EXPECT_EQ(IntRecord("MaxCombo"), 2);
    Hits(1);
    EXPECT_EQ(label->GetText(), "x1");
}

TEST_F(PlayerStatisticsTest, EachTierIsAnnouncedOnceWithItsSoundAndAgainInTheNextCombo)
{
    Hits(4);
    EXPECT_EQ(ShownPhrases(), std::vector<int>{});
    Hits(1);
    EXPECT_EQ(ShownPhrases(), std::vector<int>{1});
    EXPECT_EQ(audio->GetClip(), sounds[0]);
    EXPECT_FLOAT_EQ(audio->GetVolume(), 2.0f);

    // With the clip cleared, a sound set again by hits 6 to 9 would show up. They stay below the
    // threshold of 10, so none may be.
    audio->SetClip(stde::shared_ptr<OrvelEngine::AudioClip>());
    Hits(4); // 6 to 9
    EXPECT_EQ(ShownPhrases(), std::vector<int>{1});
    EXPECT_EQ(audio->GetClip(), nullptr);
    Hits(1);
    EXPECT_EQ(ShownPhrases(), std::vector<int>{2});
    EXPECT_EQ(audio->GetClip(), sounds[1]);
    // The count goes from 10 to 50 in one frame, passing 20, 35 and 50. The last tier's phrase
    // replaces the earlier ones and its clip is the one left set.
    Hits(40);
    EXPECT_EQ(ShownPhrases(), std::vector<int>{5});
    EXPECT_EQ(audio->GetClip(), sounds[4]);

    RunUntilTheComboEnds(); // and fades out with its phrase
    // Slightly longer than the fade of one second, so that label and phrase are both gone.
    Run(1.1f);
    EXPECT_LT(label->GetColor().a, 0.000001f);
    EXPECT_EQ(ShownPhrases(), std::vector<int>{});

    Hits(5);
    EXPECT_EQ(ShownPhrases(), std::vector<int>{1});
    EXPECT_EQ(audio->GetClip(), sounds[0]);
    // The phrase faded out with the previous combo, so its alpha has to be restored when it is
    // shown again.
    EXPECT_EQ(phrases[0]->graphic->GetColor().a, 1.0f);
}

TEST_F(PlayerStatisticsTest, AHitPopsTheLabelToFullSizeAndBackAndTheEndFadesItOverASecond)
{
    Hits(1);
    EXPECT_EQ(label->GetColor().a, 1.0f);
    // The peak falls somewhere within the pop, so the scale is sampled on each frame and the
    // greatest value kept.
    float largest = 0.0f;
    for (int frame = 0; frame < 25; ++frame) // 0.5 s
    {
        Frame();
        largest = std::max(largest, combo->gameObject->transform()->localScale().x);
    }
    EXPECT_NEAR(largest, 1.2f, 1e-4f);
    EXPECT_FALSE(combo->Popping);
    EXPECT_NEAR(combo->gameObject->transform()->localScale().x, 1.0f, 1e-4f);

    RunUntilTheComboEnds();
    ASSERT_TRUE(combo->Fading);
    // Half of the one-second fade leaves an alpha near 0.5. The tolerance of 0.05 covers two
    // frames of 0.02 s.
    Run(0.5f);
    EXPECT_NEAR(label->GetColor().a, 0.5f, 0.05f);
    Run(0.6f);
    EXPECT_LT(label->GetColor().a, 0.000001f);
}

TEST_F(PlayerStatisticsTest, DamageAndKillsAreWrittenToTheRecordsAtOnce)
{
    // No frame runs before the records are read, so the calls themselves must write them. The
    // damage adds up: 2.5 + 4.0 = 6.5.
    statistics->AddDamageDealt(2.5f);
    statistics->AddDamageDealt(4.0f);
    statistics->AddDamageTaken(10.0f);
    statistics->AddKill();
    statistics->AddKill();
    EXPECT_DOUBLE_EQ(FloatRecord("TotalDamageDealt"), 6.5);
    EXPECT_DOUBLE_EQ(FloatRecord("TotalDamageTaken"), 10.0);
    EXPECT_EQ(IntRecord("TotalKilled"), 2);
}

TEST_F(PlayerStatisticsTest, WithoutALiveComboTextHitsStillCountAndTheLastOneAwakenedIsDriven)
{
    // The first combo text still exists in the level, but nothing points to it any more, so its
    // label stays empty.
    ComboText::instance = stde::observer_ptr<ComboText>();
    Hits(3);
    EXPECT_EQ(statistics->Combo, 3);
    EXPECT_EQ(IntRecord("MaxCombo"), 3);
    EXPECT_EQ(label->GetText(), "");

    GameObject* second = Root("SecondCombo");
    UiText* secondLabel = second->AddComponent<UiText>();
    // Loading this one makes it the current instance. The statistics kept counting without a text,
    // so its first label reads x4.
    second->AddComponent<ComboText>();
    Load();
    Frame();
    Hits(1);
    EXPECT_EQ(secondLabel->GetText(), "x4");
    EXPECT_EQ(label->GetText(), "");
}

TEST_F(PlayerStatisticsTest, ClonesKeepTheSettingsAndStartWithNoFigures)
{
    // The original gets figures above zero first, as otherwise the zeros in the copy would prove
    // nothing.
    Hits(2);
    statistics->AddKill();
    GameObject* other = Root("Other");
    stde::shared_ptr<OrvelEngine::Component> copy = statistics->Clone(*other);
    ASSERT_NE(copy, nullptr);
    const PlayerStatistics& s = static_cast<const PlayerStatistics&>(*copy);
    EXPECT_EQ(s.ComboTimer, 2.0f);
    EXPECT_EQ(s.Combo, 0);
    EXPECT_EQ(s.TotalKilled, 0);

    stde::shared_ptr<OrvelEngine::Component> textCopy = combo->Clone(*other);
    ASSERT_NE(textCopy, nullptr);
    const ComboText& t = static_cast<const ComboText&>(*textCopy);
    EXPECT_EQ(t.ComboThreshold3, 20);
    // The clone shares the same clip object, whereas the shown tier and the label reference are
    // runtime state and start empty.
    EXPECT_EQ(t.HOESFX, sounds[4]);
    EXPECT_EQ(t.ShownThreshold, 0);
    EXPECT_EQ(t.Label, nullptr);
}
} // namespace PlayerTests
