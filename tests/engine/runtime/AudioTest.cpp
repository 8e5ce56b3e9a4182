/*
 * Drives audio clips, sources and the audio manager against a test mixer, so that what would be
 * heard can be read back as numbers. Start creates the manager on a chosen output, takes the mixer
 * from its system and loads the shared tone; Source then builds game objects whose sources play
 * it. Tests move playback on by asking the mixer for a number of frames, and check channel states,
 * sample peaks and the log. Reading the log also empties it, so the order of the reads matters. A
 * second fixture adds an awakened, playing source that can receive pause notices from the
 * application and the editor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <rttr/type>

#include "core/Json.h"
#include "core/Serializer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioManager.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/EditorHooks.h"
#include "engine/scene/GameObject.h"
#include "platform/Fmod.h"
#include "platform/FmodTestOutput.h"
#include "tests/engine/runtime/AssetFixture.h"

namespace AudioTests
{
using OrvelEngine::Application;
using OrvelEngine::AudioClip;
using OrvelEngine::AudioSource;
using OrvelEngine::GameObject;
using OrvelEngine::Resources;
using OrvelEngine::Audio::AudioManager;

// The tone: half a second of 441 Hz at half scale, 24000 frames of the test output at pitch 1.
constexpr int toneFrames = 24000;

// A working folder whose assets hold "sfx/tone.ogg", the resources cache over it, and an audio
// manager on the test output (or another output a test picks before Start).
class AudioFixture : public AssetTests::AssetFixture
{
protected:
    // The manager is not created here, so that a test can still choose the output, or do the steps
    // of Start itself.
    void SetUp() override
    {
        // The base goes first: it makes the temporary folder the working directory, and the
        // relative paths below depend on that.
        AssetFixture::SetUp();
        std::filesystem::create_directories("assets/sfx");
        std::filesystem::copy_file(KM_SOURCE_DIR "/tests/data/tone441.ogg", "assets/sfx/tone.ogg");
        // The hook table is global and outlives a test, so it is cleared here and again in
        // TearDown.
        OrvelEngine::EditorHooks::table.pauseEvent = nullptr;
    }

    // The sources go first, while the manager still exists, and the base drops the resources cache
    // after the manager. The tone is a member that is not reset here, so a clip can outlive the
    // manager.
    void TearDown() override
    {
        objects.clear();
        AudioManager::Destroy();
        OrvelEngine::EditorHooks::table.pauseEvent = nullptr;
        AssetFixture::TearDown();
    }

    // Has to run before Held, Busy or Peaks, which use the mixer without checking it. It also has
    // to precede Source if the source is to get the tone.
    void Start(FMOD::OutputKind output = FMOD::OutputKind::Test)
    {
        FMOD::SelectOutput(output);
        AudioManager::Instantiate();
        AudioManager::instance->Initialize();
        // The mixer stays null when the manager ends up without a system.
        mixer = AudioManager::instance->system != nullptr ? AudioManager::instance->system->getTestOutput() : nullptr;
        tone = Resources::Load<AudioClip>("sfx/tone");
        // Drops the start-up and load messages, so a test that compares the whole log begins with
        // an empty one.
        TakeLog();
    }

    // A source with the tone on a new game object, not yet awakened.
    AudioSource* Source(bool withClip = true)
    {
        stde::shared_ptr<GameObject> owner(new GameObject("speaker", true));
        owner->AddTransform();
        AudioSource* source = owner->AddComponent<AudioSource>();
        owner->SyncLists();
        if (withClip)
            source->SetClip(tone);
        // The caller gets a raw pointer; this list keeps the owner alive until TearDown clears it.
        objects.push_back(owner);
        return source;
    }

    // What the held channel is doing; nothing once its handle is stale.
    std::optional<FMOD::ChannelState> Held(AudioSource* source) const { return mixer->stateOf(source->channel); }

    // Every channel with a sound, in index order.
    std::vector<FMOD::ChannelState> Busy() const
    {
        std::vector<FMOD::ChannelState> busy;
        for (int i = 0; i < AudioManager::channelCount; ++i)
            if (mixer->channelState(i).sound != nullptr)
                busy.push_back(mixer->channelState(i));
        return busy;
    }

    // The largest absolute left and right samples of the next frames.
    std::pair<float, float> Peaks(int frames)
    {
        // Mixing also advances playback, so two calls in a row measure two successive stretches of
        // the sound. The samples alternate left and right, hence the step of two below.
        const std::vector<float>& mixed = mixer->mix(frames);
        float left = 0.0f;
        float right = 0.0f;
        // Testing i + 1 keeps the right sample in range, and an empty mix gives {0, 0}.
        for (size_t i = 0; i + 1 < mixed.size(); i += 2)
        {
            left = std::max(left, std::fabs(mixed[i]));
            right = std::max(right, std::fabs(mixed[i + 1]));
        }
        return {left, right};
    }

    // The messages of the non-fatal assertions logged since the last take, in order.
    static std::vector<std::string> Assertions()
    {
        const std::string text = TakeLog();
        const std::string opening = "Assertion in ";
        std::vector<std::string> messages;
        size_t at = text.find(opening);
        while (at != std::string::npos)
        {
            const size_t start = text.find(": ", text.find(" line ", at)) + 2;
            const size_t next = text.find(opening, start);
            // A message ends at its newline or at the next assertion, whichever is nearer. A
            // failed find gives npos, the largest size_t, so the minimum picks the one that was
            // found; if neither was, substr stops at the end of the text.
            const size_t end = std::min(next, text.find('\n', start));
            messages.push_back(text.substr(start, end - start));
            at = next;
        }
        return messages;
    }

    // Comes from the manager's system: null before Start, and not to be used once the manager is
    // destroyed.
    FMOD::TestOutput* mixer = nullptr;
    stde::shared_ptr<AudioClip> tone;
    std::vector<stde::shared_ptr<GameObject>> objects; // owners of the sources
};

TEST_F(AudioFixture, ClipIsDecodedOnceThroughTheResourcesCache)
{
    Start();
    ASSERT_NE(tone, nullptr);
    EXPECT_TRUE(tone->IsLoaded());
    EXPECT_NE(tone->sound, nullptr);
    EXPECT_EQ(tone->name, "sfx/tone.ogg");
    EXPECT_EQ(tone->GetName(), "sfx/tone");
    // The same pointer, together with the empty log below, shows that the second load came from
    // the cache: a fresh load would write a "Loading AudioClip" line.
    EXPECT_EQ(Resources::Load<AudioClip>("sfx/tone").get(), tone.get());
    EXPECT_EQ(TakeLog(), "");
    // Loading by type name returns the base interface, so the clip is cast to it before the
    // pointers are compared.
    EXPECT_EQ(Resources::LoadByTypeName("AudioClip", "sfx/tone").get(), static_cast<OrvelEngine::IResource*>(tone.get()));
}

// A file the decoder refuses (hostile ones included: they once crashed or hung the decoder) is a failed
// load naming it; a source left without that clip stays silent and the rest plays on.
TEST_F(AudioFixture, AClipThatDoesNotDecodeIsAFailedLoadAndLeavesItsSourceSilent)
{
    Start();
    std::filesystem::copy_file(KM_SOURCE_DIR "/tests/data/bad-inputs/thirdparty-stb_vorbis-segv-setup_free.ogg",
                               "assets/sfx/setup.ogg");
    std::filesystem::copy_file(KM_SOURCE_DIR "/tests/data/bad-inputs/thirdparty-stb_vorbis-hang-comment-header.ogg",
                               "assets/sfx/comment.ogg");
    WriteText("assets/sfx/text.ogg", "not a sound");
    for (const char* name : {"sfx/setup", "sfx/comment", "sfx/text"})
    {
        AudioSource* source = Source(false);
        // The failed load yields a null clip, which the source has to accept.
        source->SetClip(Resources::Load<AudioClip>(name));
        const String path = "assets/" + String(name) + ".ogg";
        EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading AudioClip: " + path +
                                 "\nERROR____ : Sound file could not be decoded: " + path +
                                 " (no Ogg Vorbis samples in it)\nERROR____ : Failed to load AudioClip \"" + path +
                                 "\": unexpected.\n");
        EXPECT_EQ(source->GetClip(), nullptr) << name;
        // Playing without a clip is not an error: no channel is taken and nothing is logged.
        source->Play();
        EXPECT_EQ(TakeLog(), "") << name;
        EXPECT_TRUE(Busy().empty()) << name;
    }
    AudioSource* speaker = Source();
    speaker->Play();
    EXPECT_EQ(Busy().size(), 1u);
}

TEST_F(AudioFixture, PlayAppliesEverySettingToItsChannel)
{
    Start();
    AudioManager::instance->SetMasterVolume(0.5f);
    AudioSource* source = Source();
    source->SetPriority(10);
    source->SetVolume(0.5f);
    source->SetPitch(2.0f);
    source->SetPanStereo(-0.5f);
    source->SetMute(true);
    source->SetLoop(true);
    source->SetMinDistance(2.0f);
    source->SetMaxDistance(50.0f);
    source->Play();

    ASSERT_TRUE(Held(source).has_value());
    const FMOD::ChannelState state = *Held(source);
    EXPECT_EQ(state.sound, tone->sound);
    EXPECT_EQ(state.priority, 10);
    // The source's own 0.5 times the master's 0.5.
    EXPECT_FLOAT_EQ(state.volume, 0.25f);
    EXPECT_FLOAT_EQ(state.pitch, 2.0f);
    EXPECT_FLOAT_EQ(state.pan, -0.5f);
    EXPECT_EQ(state.mode, FMOD_LOOP_NORMAL);
    // In FMOD a loop count of -1 repeats without end.
    EXPECT_EQ(state.loopCount, -1);
    EXPECT_TRUE(state.mute);
    EXPECT_FLOAT_EQ(state.minDistance, 2.0f);
    EXPECT_FLOAT_EQ(state.maxDistance, 50.0f);
    EXPECT_FALSE(state.paused);
    // The layer refused none of the settings, since a refusal would be logged as an assertion.
    EXPECT_EQ(Assertions(), std::vector<std::string>());
}

TEST_F(AudioFixture, SettersReachTheHeldChannel)
{
    Start();
    AudioSource* source = Source();
    source->Play();
    source->SetVolume(0.3f);
    source->SetPitch(0.5f);
    source->SetPanStereo(1.0f);
    source->SetMute(true);
    source->SetLoop(true);
    source->SetPriority(200);
    source->SetMaxDistance(80.0f);
    // The master volume is untouched here, so the channel shows the source's own 0.3 unscaled.
    const FMOD::ChannelState state = *Held(source);
    EXPECT_FLOAT_EQ(state.volume, 0.3f);
    EXPECT_FLOAT_EQ(state.pitch, 0.5f);
    EXPECT_FLOAT_EQ(state.pan, 1.0f);
    EXPECT_TRUE(state.mute);
    EXPECT_EQ(state.mode, FMOD_LOOP_NORMAL);
    EXPECT_EQ(state.priority, 200);
    EXPECT_FLOAT_EQ(state.maxDistance, 80.0f);
}

TEST_F(AudioFixture, DecodedToneReachesTheMixScaledByTheVolume)
{
    Start();
    AudioSource* source = Source();
    source->Play();
    const std::pair<float, float> full = Peaks(4800);
    EXPECT_GT(full.first, 0.4f); // a half-scale sine
    EXPECT_FLOAT_EQ(full.first, full.second);

    source->SetVolume(0.5f);
    const std::pair<float, float> half = Peaks(4800);
    // Both windows last 4800 frames, a tenth of a second or about 44 cycles of the tone, so each
    // contains full peaks and the two can be compared.
    EXPECT_NEAR(half.first, full.first * 0.5f, 0.01f);

    source->SetMute(true);
    // The three windows total 14400 of the tone's 24000 frames, so the silence comes from the mute
    // and not from the end of the clip.
    EXPECT_EQ(Peaks(4800), std::make_pair(0.0f, 0.0f));
}

TEST_F(AudioFixture, OnlyALoopingSoundOutlastsItsClip)
{
    struct Case
    {
        bool loop;
        bool playingAfterTheClip;
        AudioSource* source;
    };
    Start();
    Case cases[] = {{false, false, Source()}, {true, true, Source()}};
    for (Case& c : cases)
    {
        c.source->SetLoop(c.loop);
        c.source->Play();
    }
    // Runs 4800 frames past the end of the clip: the plain sound has finished, while the looping
    // one has started over.
    mixer->mix(toneFrames + 4800);
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.source->IsPlaying(), c.playingAfterTheClip) << "loop " << c.loop;
        // An ended sound's handle stays held until Stop or the next Play.
        EXPECT_NE(c.source->channel, nullptr);
    }
}

TEST_F(AudioFixture, PlayRestartsFromTheBeginningOnANewChannel)
{
    Start();
    AudioSource* source = Source();
    source->Play();
    // Kept because the second Play replaces the source's handle, and the old one is needed to show
    // that it has gone stale.
    FMOD::Channel* first = source->channel;
    // Moves the sound off its start, so that position 0 below can come only from a restart.
    mixer->mix(4800);
    source->Play();
    EXPECT_FALSE(mixer->stateOf(first).has_value());
    ASSERT_TRUE(Held(source).has_value());
    EXPECT_EQ(Held(source)->position, 0.0);
    EXPECT_EQ(mixer->playingCount(), 1);
}

TEST_F(AudioFixture, NewClipWaitsForTheNextPlay)
{
    Start();
    // A copy under another name is a separate clip with its own sound, so the two can be told
    // apart by pointer though their samples are equal.
    std::filesystem::copy_file("assets/sfx/tone.ogg", "assets/sfx/other.ogg");
    stde::shared_ptr<AudioClip> other = Resources::Load<AudioClip>("sfx/other");
    AudioSource* source = Source();
    source->Play();
    source->SetClip(other);
    EXPECT_EQ(Held(source)->sound, tone->sound);
    source->Play();
    EXPECT_EQ(Held(source)->sound, other->sound);
}

TEST_F(AudioFixture, OneShotPlaysAtItsScaleOnAChannelTheSourceDoesNotHold)
{
    Start();
    AudioManager::instance->SetMasterVolume(0.5f);
    AudioSource* source = Source();
    source->SetVolume(0.3f);
    source->SetLoop(true);
    source->SetPitch(1.5f);
    // The channel gets the scale times the master, 0.8 * 0.5 = 0.4. The source's own 0.3 plays no
    // part, since it would give 0.12. The pitch is taken from the source, but the loop setting is
    // not.
    source->PlayOneShot(tone, 0.8f);
    EXPECT_EQ(source->channel, nullptr);
    ASSERT_EQ(Busy().size(), 1u);
    EXPECT_FLOAT_EQ(Busy()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(Busy()[0].pitch, 1.5f);
    EXPECT_EQ(Busy()[0].mode, FMOD_LOOP_OFF);

    // Neither Stop, nor a pause, nor a setter reaches it.
    source->Play();
    source->OnApplicationPause(true);
    source->OnEditorPause(true);
    source->SetVolume(0.0f);
    source->Stop();
    // Stop has ended the channel that Play held, so the one left is the one-shot.
    ASSERT_EQ(Busy().size(), 1u);
    EXPECT_FALSE(Busy()[0].paused);
    EXPECT_FLOAT_EQ(Busy()[0].volume, 0.4f);

    // It plays once, to its end.
    mixer->mix(toneFrames + 480);
    // At pitch 1.5 the 24000 frames are used up after 16000, well within the 24480 mixed.
    EXPECT_EQ(mixer->playingCount(), 0);
}

TEST_F(AudioFixture, MasterVolumeIsClamped)
{
    struct Case
    {
        float given;
        float stored;
    };
    Start();
    // Values outside 0 to 1 are stored as the nearer limit, and those inside are kept.
    for (const Case& c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.7f, 0.7f}})
    {
        AudioManager::instance->SetMasterVolume(c.given);
        EXPECT_FLOAT_EQ(AudioManager::instance->GetMasterVolume(), c.stored) << c.given;
    }
}

TEST_F(AudioFixture, MasterVolumeScalesEveryChannelsOwnVolume)
{
    Start();
    AudioSource* quiet = Source();
    quiet->SetVolume(0.1f);
    quiet->Play();
    AudioSource* half = Source();
    half->SetVolume(0.5f);
    half->Play();
    AudioSource* shooter = Source(false);
    shooter->PlayOneShot(tone, 0.8f);
    FMOD::Channel* oneShot = nullptr;
    // No source holds the one-shot, so its handle is found by elimination: a live channel that
    // belongs to neither of the other two sources.
    for (int i = 0; i < AudioManager::channelCount && oneShot == nullptr; ++i)
    {
        FMOD::Channel* channel = nullptr;
        AudioManager::instance->system->getChannel(i, &channel);
        if (mixer->stateOf(channel).has_value() && channel != quiet->channel && channel != half->channel)
            oneShot = channel;
    }
    ASSERT_NE(oneShot, nullptr);

    struct Case
    {
        float master;
        float quiet;
        float half;
        float oneShot;
    };
    // Each row is the own volume times the master, such as 0.5 * 0.2 = 0.1. The last row returns
    // to the own volumes, which shows that a master change starts from them and not from the
    // previous product: scaling in turn would leave the quiet one at 0.01.
    for (const Case& c : {Case{0.5f, 0.05f, 0.25f, 0.4f}, Case{0.2f, 0.02f, 0.1f, 0.16f}, Case{1.0f, 0.1f, 0.5f, 0.8f}})
    {
        AudioManager::instance->SetMasterVolume(c.master);
        EXPECT_FLOAT_EQ(Held(quiet)->volume, c.quiet) << "master " << c.master;
        EXPECT_FLOAT_EQ(Held(half)->volume, c.half) << "master " << c.master;
        EXPECT_FLOAT_EQ(mixer->stateOf(oneShot)->volume, c.oneShot) << "master " << c.master;
    }

    // A later volume change is remembered for the next master change.
    half->SetVolume(0.2f);
    AudioManager::instance->SetMasterVolume(0.5f);
    // The new 0.2 times 0.5; the earlier own volume would have given 0.25.
    EXPECT_FLOAT_EQ(Held(half)->volume, 0.1f);
}

// The application's pause notice arrives through its broadcast, the editor's through its event.
class PauseFixture : public AudioFixture
{
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        editorPause = stde::shared_ptr<Event<bool>>(new Event<bool>());
        current = editorPause.get();
        // Set after the base SetUp, which clears the hook, and before the source is awakened
        // below, so the event is there when the source wakes.
        OrvelEngine::EditorHooks::table.pauseEvent = []() { return current; };
        Start();
        source = Source();
        source->Play();
        source->gameObject->AwakeAndEnable();
    }

    void TearDown() override
    {
        // From here the hook returns null. The event itself is a member and is still alive while
        // the base TearDown destroys the source.
        current = nullptr;
        AudioFixture::TearDown();
    }

    void ApplicationPause(bool paused) { Application::BroadcastApplicationPause(*source->gameObject, paused); }
    void EditorPause(bool paused) { editorPause->Invoke(paused); }
    // Needs a live handle: once the sound has ended or been replaced, Held may be empty and must
    // not be dereferenced.
    bool Paused() { return Held(source)->paused; }

    // Static because the hook is a plain function pointer, so its lambda can capture nothing.
    static inline Event<bool>* current = nullptr;
    stde::shared_ptr<Event<bool>> editorPause;
    AudioSource* source = nullptr;
};

TEST_F(PauseFixture, ApplicationPausesAndResumes)
{
    ApplicationPause(true);
    EXPECT_TRUE(Paused());
    // A paused sound still counts as playing.
    EXPECT_TRUE(source->IsPlaying());
    ApplicationPause(false);
    EXPECT_FALSE(Paused());
}

TEST_F(PauseFixture, EditorPausesAndResumes)
{
    EditorPause(true);
    EXPECT_TRUE(Paused());
    EditorPause(false);
    EXPECT_FALSE(Paused());
}

TEST_F(PauseFixture, TheEditorsPauseOutlastsTheApplications)
{
    EditorPause(true);
    ApplicationPause(true);
    ApplicationPause(false);
    // The two pauses are tracked apart, so the application's resume does not lift the editor's.
    EXPECT_TRUE(Paused());
    EditorPause(false);
    EXPECT_FALSE(Paused());
}

TEST_F(PauseFixture, AnEndedSoundIsNotResumed)
{
    mixer->mix(toneFrames + 480);
    ApplicationPause(true);
    // A pause that finds no playing sound leaves its flag unset, so the matching resume has
    // nothing to undo and makes no refused call on the ended channel.
    EXPECT_FALSE(source->pausedByApplication);
    EditorPause(true);
    EXPECT_FALSE(source->pausedByEditor);
    ApplicationPause(false);
    EditorPause(false);
    EXPECT_EQ(Assertions(), std::vector<std::string>());
}

TEST_F(PauseFixture, PlayClearsTheApplicationsPause)
{
    ApplicationPause(true);
    source->Play();
    // Play starts a fresh, unpaused channel, so a flag left from the old one would no longer be
    // true of it.
    EXPECT_FALSE(source->pausedByApplication);
    EXPECT_FALSE(Paused());
}

TEST_F(AudioFixture, DestroyingStopsTheSoundButDisablingDoesNot)
{
    Start();
    AudioSource* source = Source();
    source->Play();
    source->SetEnabled(false);
    EXPECT_TRUE(source->IsPlaying());
    FMOD::Channel* held = source->channel;
    // Called directly, so the source object survives and its cleared handle can be checked. The
    // handle was copied above because this call resets it.
    source->OnPreDestroy();
    EXPECT_EQ(source->channel, nullptr);
    EXPECT_FALSE(mixer->stateOf(held).has_value());
    EXPECT_EQ(mixer->playingCount(), 0);
}

TEST_F(AudioFixture, PlayOnAwakeStartsOnlyWithAClip)
{
    Start();
    AudioSource* withClip = Source();
    withClip->SetPlayOnAwake(true);
    AudioSource* withoutClip = Source(false);
    withoutClip->SetPlayOnAwake(true);
    AudioSource* notAsked = Source();
    for (const stde::shared_ptr<GameObject>& owner : objects)
        owner->AwakeAndEnable();
    // Of the three awakened sources, only the one with both the flag and a clip plays. The one
    // without a clip is passed over with no message.
    EXPECT_TRUE(withClip->IsPlaying());
    EXPECT_EQ(withoutClip->channel, nullptr);
    EXPECT_EQ(notAsked->channel, nullptr);
    EXPECT_EQ(mixer->playingCount(), 1);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(AudioFixture, FailuresReportTheirOwnTexts)
{
    Start();
    struct Case
    {
        const char* what;
        void (*act)(AudioSource&);
        // The expected assertion messages, in the order in which they are logged.
        std::vector<std::string> texts;
    };
    // On a held channel whose sound has ended, every setting is refused.
    const Case ended[] = {
        {"volume", [](AudioSource& s) { s.SetVolume(0.5f); }, {"FMOD Error: failed to set volume"}},
        {"pitch", [](AudioSource& s) { s.SetPitch(0.5f); }, {"FMOD Error: failed to set pitch"}},
        {"pan", [](AudioSource& s) { s.SetPanStereo(0.5f); }, {"FMOD Error: failed to set panStereo"}},
        {"mute", [](AudioSource& s) { s.SetMute(true); }, {"FMOD Error: failed to set mute"}},
        {"priority", [](AudioSource& s) { s.SetPriority(1); }, {"FMOD Error: failed to set priority"}},
        {"loop", [](AudioSource& s) { s.SetLoop(true); },
         {"FMOD Error: failed to set mode", "FMOD Error: failed to set loop count"}},
        {"distances", [](AudioSource& s) { s.SetMinDistance(3.0f); }, {}},
    };
    AudioSource* source = Source();
    source->Play();
    // The sound is over, but the source keeps its handle, so the setters still try the channel and
    // are refused. One ended channel serves all the cases.
    mixer->mix(toneFrames + 480);
    for (const Case& c : ended)
    {
        TakeLog();
        c.act(*source);
        EXPECT_EQ(Assertions(), c.texts) << c.what;
    }

    // A sound the layer could not decode cannot be played, held or not.
    stde::shared_ptr<AudioClip> brokenClip(new AudioClip("assets/sfx/missing.ogg"));
    // A clip built directly reports itself loaded even with no sound behind it, so Play gets as
    // far as the sound layer and fails there.
    EXPECT_TRUE(brokenClip->IsLoaded());
    EXPECT_EQ(brokenClip->sound, nullptr);
    source->SetClip(brokenClip);
    TakeLog();
    source->Play();
    source->PlayOneShot(brokenClip, 1.0f);
    EXPECT_EQ(Assertions(),
              (std::vector<std::string>{"FMOD Error: Failed to play sound", "FMOD Error: Failed to play sound"}));
    // The failed Play also let go of the ended channel that was held before it.
    EXPECT_EQ(source->channel, nullptr);

    // A value the layer refuses on a live channel.
    source->SetClip(tone);
    // No channel is held now, so the value is merely stored, and it is refused when the next Play
    // applies it. The settings stored by the cases above go through, which leaves the pitch as the
    // one message.
    source->SetPitch(-1.0f);
    TakeLog();
    source->Play();
    EXPECT_EQ(Assertions(), std::vector<std::string>{"FMOD Error: failed to set pitch"});
}

TEST_F(AudioFixture, WithoutADriverNothingPlaysAndSettersOnlyStore)
{
    // The steps of Start are written out because it would discard the message checked below. The
    // mixer stays null, so its helpers are not used in this test.
    FMOD::SelectOutput(FMOD::OutputKind::None);
    AudioManager::Instantiate();
    AudioManager::instance->Initialize();
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Audio playing not supported: FMOD could not find any audio drivers\n");
    EXPECT_FALSE(AudioManager::instance->available);

    tone = Resources::Load<AudioClip>("sfx/tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_TRUE(tone->IsLoaded());
    // Without a driver the clip still loads and can be assigned; it just has no sound.
    EXPECT_EQ(tone->sound, nullptr);
    TakeLog();

    AudioSource* source = Source();
    source->Play();
    source->PlayOneShot(tone, 1.0f);
    source->SetVolume(0.4f);
    source->OnApplicationPause(true);
    EXPECT_EQ(source->channel, nullptr);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.4f);
    AudioManager::instance->SetMasterVolume(0.5f);
    AudioManager::instance->Update();
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(AudioFixture, ADroppedClipGivesItsSoundBack)
{
    Start();
    std::filesystem::copy_file("assets/sfx/tone.ogg", "assets/sfx/shot.ogg");
    // Built directly and not through the cache, so this is the one pointer to it, and the reset
    // below destroys the clip. Playing a one-shot does not keep the clip alive.
    stde::shared_ptr<AudioClip> shot(new AudioClip("assets/sfx/shot.ogg"));
    AudioSource* source = Source(false);
    source->PlayOneShot(shot, 1.0f);
    EXPECT_EQ(mixer->playingCount(), 1);
    // Releasing the sound ends the channels that play it.
    shot.reset();
    EXPECT_EQ(mixer->playingCount(), 0);
}

TEST_F(AudioFixture, AfterTheManagerIsGoneSourcesAndClipsLeaveTheSoundLayerAlone)
{
    Start();
    AudioSource* source = Source();
    source->Play();
    // The source still holds a handle to a channel of the destroyed system and must not use it.
    // TearDown calls Destroy again, so a second call has to be harmless.
    AudioManager::Destroy();
    EXPECT_FALSE(source->IsPlaying());
    source->SetVolume(0.2f);
    source->OnApplicationPause(true);
    source->OnPreDestroy();
    EXPECT_EQ(source->channel, nullptr);
    // The source's and the fixture's references have to go first, or the cache would still count
    // the clip as in use.
    source->SetClip(stde::shared_ptr<AudioClip>());
    tone.reset();
    Resources::UnloadUnused(); // the cache's owner was the last: the clip dies without a system
    EXPECT_EQ(Assertions(), std::vector<std::string>());
}

TEST_F(AudioFixture, CloneCopiesTheSettingsButNotThePlayback)
{
    Start();
    AudioSource* source = Source();
    source->SetPriority(3);
    source->SetVolume(0.4f);
    source->SetPitch(1.2f);
    source->SetMinDistance(4.0f);
    source->SetMaxDistance(40.0f);
    source->SetMute(true);
    source->SetLoop(true);
    source->SetPlayOnAwake(true);
    source->SetPanStereo(0.3f);
    source->SetEnabled(false);
    // Gives the original a held channel, and the pause below a set flag, so the checks at the end
    // can tell that neither is copied.
    source->Play();
    source->OnApplicationPause(true);

    stde::shared_ptr<GameObject> other(new GameObject("copy", true));
    other->AddTransform();
    // The clone is made for the game object passed in. It is declared after that object, so this
    // reference is released before it.
    stde::shared_ptr<OrvelEngine::Component> made = source->Clone(*other);
    AudioSource* copy = dynamic_cast<AudioSource*>(made.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject, other.get());
    EXPECT_FALSE(copy->enabled);
    EXPECT_EQ(copy->GetClip().get(), tone.get());
    EXPECT_EQ(copy->priority, 3);
    EXPECT_FLOAT_EQ(copy->volume, 0.4f);
    EXPECT_FLOAT_EQ(copy->pitch, 1.2f);
    EXPECT_FLOAT_EQ(copy->minDistance, 4.0f);
    EXPECT_FLOAT_EQ(copy->maxDistance, 40.0f);
    EXPECT_TRUE(copy->mute);
    EXPECT_TRUE(copy->loop);
    EXPECT_TRUE(copy->playOnAwake);
    EXPECT_FLOAT_EQ(copy->panStereo, 0.3f);
    EXPECT_EQ(copy->channel, nullptr);
    EXPECT_FALSE(copy->pausedByApplication);
    EXPECT_FALSE(copy->pausedByEditor);
}

TEST_F(AudioFixture, ReflectedPropertiesGoThroughTheSetters)
{
    Start();
    const rttr::type type = rttr::type::get_by_name("AudioSource");
    std::vector<std::string> names;
    // The list includes inherited properties, so those declared by a base type are filtered out.
    // The comparison below also fixes their order.
    for (const rttr::property& p : type.get_properties())
        if (p.get_declaring_type() == type)
            names.push_back(p.get_name().to_string());
    EXPECT_EQ(names, (std::vector<std::string>{"playOnAwake", "clip", "priority", "volume", "pitch", "minDistance",
                                               "maxDistance", "mute", "loop", "panStereo"}));

    // As a scene file stores a source: the clip by its name, every setting through its setter.
    AudioSource* source = Source();
    source->Play();
    const rapidjson::Value fields = Serializer::ToJson(*source);
    ASSERT_TRUE(fields.HasMember("clip"));
    EXPECT_EQ(String(fields["clip"].GetString()), "sfx/tone");
    // The priority was never set on this source, so this is its default.
    EXPECT_EQ(fields["priority"].GetInt(), 128);

    AudioSource* loaded = Source(false);
    loaded->Play(); // nothing yet: no clip
    Serializer::FromJson(*loaded, JsonParse(R"({"clip": "sfx/tone", "volume": 0.5, "loop": true})"));
    EXPECT_EQ(loaded->GetClip().get(), tone.get());
    // Loading a clip into a source does not start it, even after an earlier Play that found none.
    EXPECT_EQ(loaded->channel, nullptr);
    Serializer::FromJson(*source, JsonParse(R"({"volume": 0.6, "pitch": 0.5})"));
    // The playing channel follows the loaded values, which shows that they went through the
    // setters: writing the fields alone would leave it unchanged.
    EXPECT_FLOAT_EQ(Held(source)->volume, 0.6f);
    EXPECT_FLOAT_EQ(Held(source)->pitch, 0.5f);
}
} // namespace AudioTests
