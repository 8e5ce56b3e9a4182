/*
 * Checks the components that publish the music and sound sources, the changer that swaps the
 * music, and the button sounder, against real AudioSource components. The fixture builds one music
 * object and one sound object and runs a frame, so both static accessors answer before a test body
 * starts. Each test then sets fields, steps a frame or calls a pointer handler directly, and reads
 * the clip and volume back from those two shared sources.
 */
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioSource.h"
#include "engine/ui/PointerEventData.h"
#include "game/menus/BGMAudio.h"
#include "game/menus/BGMAudioChanger.h"
#include "game/menus/ButtonSounder.h"
#include "game/menus/SFXAudio.h"
#include "tests/game/menus/MenuFixture.h"

namespace MenuTests
{
using Clip = stde::shared_ptr<OrvelEngine::AudioClip>;

class AudioPlayersTest : public MenuFixture
{
protected:
    AudioPlayersTest()
    {
        GameObject* musicObject = Root("Music");
        music = musicObject->AddComponent<OrvelEngine::AudioSource>();
        musicObject->AddComponent<Game::BGMAudio>();
        GameObject* soundsObject = Root("Sounds");
        sounds = soundsObject->AddComponent<OrvelEngine::AudioSource>();
        soundsObject->AddComponent<Game::SFXAudio>();
        // Load marks the roots and the start pass in Step starts them, which publishes both
        // sources. The log is emptied last, so a test reads only its own messages.
        Load();
        Step();
        TakeLog();
    }

    // A music changer made as a scene makes it (reset before its fields), started next frame.
    Game::BGMAudioChanger* Changer(const Clip& clip, bool restart)
    {
        GameObject* g = Root("Changer");
        Game::BGMAudioChanger* changer = g->AddComponent<Game::BGMAudioChanger>();
        // Reset has to come before the field writes, or it could overwrite them. It also leaves
        // volume true, which callers may change until they Step, as Load alone starts nothing.
        changer->Reset();
        changer->audioClip = clip;
        changer->restartIfSameClip = restart;
        Load();
        return changer;
    }

    OrvelEngine::AudioSource* music = nullptr;
    OrvelEngine::AudioSource* sounds = nullptr;
    const Clip theme{new OrvelEngine::AudioClip("assets/music/theme.ogg")};
    const Clip boss{new OrvelEngine::AudioClip("assets/music/boss.ogg")};
};

TEST_F(AudioPlayersTest, BothSourcesArePublishedAndReadAsNullOnceDestroyed)
{
    EXPECT_EQ(Game::BGMAudio::GetAudioSource(), music);
    EXPECT_EQ(Game::SFXAudio::GetAudioSource(), sounds);
    music->gameObject->Destroy();
    Step();
    EXPECT_EQ(Game::BGMAudio::GetAudioSource(), nullptr);
}

TEST_F(AudioPlayersTest, ANewClipReplacesTheMusicAtTheVolumeItsFlagGives)
{
    struct Case
    {
        bool volumeFlag;
        float expectedVolume;
    };
    for (const Case c : {Case{true, 1.0f}, Case{false, 0.0f}})
    {
        music->SetClip(theme);
        // 0.5 matches neither expected volume, so both 1 and 0 prove that the changer wrote it.
        music->SetVolume(0.5f);
        Game::BGMAudioChanger* changer = Changer(boss, false);
        changer->volume = c.volumeFlag;
        Step();
        EXPECT_EQ(music->GetClip(), boss);
        EXPECT_FLOAT_EQ(music->GetVolume(), c.expectedVolume);
        changer->gameObject->Destroy();
        Step();
    }
}

TEST_F(AudioPlayersTest, TheClipAlreadyPlayingKeepsItsVolume)
{
    music->SetClip(theme);
    // Changer leaves the volume flag true, so a changer that applied it here would raise 0.3 to 1.
    music->SetVolume(0.3f);
    Changer(theme, true);
    Step();
    EXPECT_EQ(music->GetClip(), theme);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.3f);
}

TEST_F(AudioPlayersTest, ResetGivesFullVolumeToAFileWithoutIt)
{
    EXPECT_TRUE(Changer(theme, false)->volume);
    // Added without Reset, the flag is false, so the true above comes from Reset and not from
    // construction.
    EXPECT_FALSE(Root("Plain")->AddComponent<Game::BGMAudioChanger>()->volume);
}

TEST_F(AudioPlayersTest, ButtonSounderPutsEachEventsClipOnTheSoundSourceAndSkipsEmptyOnes)
{
    GameObject* g = Root("Button");
    auto* sounder = g->AddComponent<Game::ButtonSounder>();
    sounder->pointerenter = theme;
    sounder->pointerclick = boss;
    OrvelEngine::EventSystems::PointerEventData e;
    // An event already marked as used must still make its sound.
    e.used = true;
    sounder->OnPointerEnter(e);
    EXPECT_EQ(sounds->GetClip(), theme);
    sounder->OnPointerDown(e); // no clip: silent, the source keeps its clip
    EXPECT_EQ(sounds->GetClip(), theme);
    sounder->OnPointerClick(e);
    EXPECT_EQ(sounds->GetClip(), boss);
}

TEST_F(AudioPlayersTest, AGameObjectHoldsOneButtonSounder)
{
    GameObject* g = Root("Button");
    EXPECT_NE(g->AddComponent<Game::ButtonSounder>(), nullptr);
    TakeLog();
    // The second component is refused with a null result and one warning, so callers that add by
    // type have to expect null.
    EXPECT_EQ(g->AddComponent<Game::ButtonSounder>(), nullptr);
    EXPECT_EQ(TakeLog(), "WARNING__ : Can't add multiple ButtonSounder components to same GameObject.\n");
}
} // namespace MenuTests
