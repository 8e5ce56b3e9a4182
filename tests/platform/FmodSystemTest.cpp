/*
 * Follows a sound system from creation to release: which outputs report a driver, what init,
 * createSound and playSound accept or refuse, and what becomes of sounds and channels when their
 * owner goes. The FmodSystem tests build their own system, choosing the output with SelectOutput
 * before FMOD_System_Create. The FmodSystemSounds tests start from the fixture, which already
 * holds an initialised system on the test output and one decoded tone. A test that releases the
 * fixture's system or tone also clears that pointer.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "tests/platform/FmodTestFixture.h"

namespace
{

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : name(name)
    {
        // The old value has to be read before setenv replaces it, and copied, because getenv
        // points into the environment itself.
        const char* old = std::getenv(name);
        // Kept apart from oldValue so that a variable that was set but empty is put back as empty,
        // while one that was missing is removed again.
        hadOld = old != nullptr;
        if (hadOld)
            oldValue = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        if (hadOld)
            setenv(name, oldValue.c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must stay valid until the destructor runs; the callers
    // pass string literals.
    const char* name;
    bool hadOld = false;
    std::string oldValue;
};

// Having no driver is not an error: creation, init, update and release must all return FMOD_OK for
// each kind of output, whatever the driver count.
TEST(FmodSystem, DriverCountFollowsTheOutputAndInitSucceedsWithNone)
{
    // SDL's dummy driver plays nothing: the device output must report no driver, not fail.
    ScopedEnvironment dummy("SDL_AUDIODRIVER", "dummy");
    struct Case
    {
        FMOD::OutputKind kind;
        int drivers;
    };
    const Case cases[] = {
        {FMOD::OutputKind::None, 0},
        {FMOD::OutputKind::Device, 0},
        {FMOD::OutputKind::Test, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        FMOD::SelectOutput(c.kind);
        FMOD::System* system = nullptr;
        ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
        // No case expects -1, so the check also fails if getNumDrivers leaves the count unwritten.
        int drivers = -1;
        EXPECT_EQ(system->getNumDrivers(&drivers), FMOD_OK);
        EXPECT_EQ(drivers, c.drivers);
        EXPECT_EQ(system->init(1024, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
        EXPECT_EQ(system->update(), FMOD_OK);
        EXPECT_EQ(system->getTestOutput() != nullptr, c.kind == FMOD::OutputKind::Test);
        EXPECT_EQ(system->release(), FMOD_OK);
    }
}

// SDL's disk driver stands in for a sound card: it takes mixes from the device callback on SDL's
// audio thread at the device's pace and writes them to a file.
TEST(FmodSystem, TheDeviceOutputMixesOnSdlsAudioThread)
{
    // One file per process: test runs of other checkouts may write theirs at the same time.
    const std::string file = testing::TempDir() + "fmod-device-output-" + std::to_string(::getpid()) + ".raw";
    // A file left by an earlier process with the same id would satisfy the wait below before this
    // device had written anything.
    std::remove(file.c_str());
    // Both variables are set before the system is created, since SDL reads them while starting its
    // audio. As locals they are restored only when the test ends, after the release below.
    ScopedEnvironment disk("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment path("SDL_DISKAUDIOFILE", file.c_str());
    FMOD::SelectOutput(FMOD::OutputKind::Device);
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
    int drivers = 0;
    system->getNumDrivers(&drivers);
    ASSERT_EQ(drivers, 1);
    ASSERT_EQ(system->init(1024, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    FMOD::Sound* tone = nullptr;
    ASSERT_EQ(system->createSound(KM_SOURCE_DIR "/tests/data/tone441.ogg", FMOD_CREATESAMPLE, nullptr, &tone), FMOD_OK);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(system->playSound(tone, nullptr, false, &channel), FMOD_OK);
    // The disk driver writes each mix as the device takes it: wait for more than 2048 samples, however
    // slowly a loaded machine runs the audio thread.
    const std::uintmax_t wanted = 2049 * sizeof(float);
    // The deadline keeps a device that never writes from hanging the test; the sample count check
    // then fails instead. A steady clock is not moved by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The file may not exist yet. The error_code overload reports that without throwing, and it
    // counts as 0 bytes, so the loop keeps waiting.
    auto written = [&] {
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(file, missing);
        return missing ? 0 : size;
    };
    while (written() < wanted && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Released before the file is read back, so the reading does not run alongside a live mix.
    system->release();

    std::vector<float> samples;
    // If the file cannot be opened, samples stays empty and both expectations below fail.
    if (FILE* in = std::fopen(file.c_str(), "rb"))
    {
        // The file is headerless, so it is read as plain floats in the machine's own byte order.
        // An incomplete float at the end makes fread return 0 and is dropped.
        float value;
        while (std::fread(&value, sizeof value, 1, in) == 1)
            samples.push_back(value);
        std::fclose(in);
    }
    float peak = 0.0f;
    for (float value : samples)
        peak = std::max(peak, std::fabs(value));
    EXPECT_GT(samples.size(), 2048u);
    // Silence would pass the size check too; a peak near the tone's half scale shows that the
    // sound itself was mixed.
    EXPECT_NEAR(peak, 0.5f, 0.05f);
    std::remove(file.c_str());
}

TEST(FmodSystem, CallsBeforeInitAndASecondInitFail)
{
    FMOD::SelectOutput(FMOD::OutputKind::Test);
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
    // A non-null marker that is never dereferenced: it shows that a refused call sets the result
    // to null rather than leaving it alone.
    FMOD::Sound* sound = reinterpret_cast<FMOD::Sound*>(1);
    EXPECT_EQ(system->createSound(KM_SOURCE_DIR "/tests/data/tone441.ogg", FMOD_CREATESAMPLE, nullptr, &sound),
              FMOD_ERR_UNINITIALIZED);
    EXPECT_EQ(sound, nullptr);
    FMOD::Channel* channel = reinterpret_cast<FMOD::Channel*>(1);
    EXPECT_EQ(system->getChannel(0, &channel), FMOD_ERR_UNINITIALIZED);
    EXPECT_EQ(channel, nullptr);
    EXPECT_EQ(system->update(), FMOD_ERR_UNINITIALIZED);

    // Channel counts of 0 and 4096 are refused, and a refused init must leave the system
    // uninitialised, so that the valid call after them still succeeds.
    EXPECT_EQ(system->init(0, FMOD_INIT_NORMAL, nullptr), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(system->init(4096, FMOD_INIT_NORMAL, nullptr), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(system->init(1024, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    EXPECT_EQ(system->init(1024, FMOD_INIT_NORMAL, nullptr), FMOD_ERR_INITIALIZED);
    system->release();
}

TEST(FmodSystem, AudioIsUpFromCreationUntilRelease)
{
    // Holds only if every earlier test in this process has released its systems.
    ASSERT_FALSE(FMOD::IsAudioUp());
    FMOD::SelectOutput(FMOD::OutputKind::None);
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
    EXPECT_TRUE(FMOD::IsAudioUp());
    system->release();
    EXPECT_FALSE(FMOD::IsAudioUp());
}

using FmodSystemSounds = FmodFixture;

TEST_F(FmodSystemSounds, CreateSoundDecodesTheWholeFile)
{
    // 11025 frames at 22050 per second are half a second. The sound keeps the file's own rate and
    // is not converted to the output's 48000.
    EXPECT_EQ(tone->frameCount(), 11025);
    EXPECT_EQ(tone->channelCount(), 1);
    EXPECT_EQ(tone->sampleRate(), 22050);
    EXPECT_EQ(tone->loopMode(), FMOD_LOOP_OFF);
}

// Left, centre and right: the centre goes to both sides. The file holds a tone on the right alone for
// its first quarter second, then on the centre alone.
TEST_F(FmodSystemSounds, CreateSoundMixesMoreThanTwoChannelsDownToStereo)
{
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(KM_SOURCE_DIR "/tests/data/three-channels.ogg", FMOD_CREATESAMPLE, nullptr, &sound),
              FMOD_OK);
    EXPECT_EQ(sound->channelCount(), 2);
    EXPECT_EQ(sound->sampleRate(), 22050);
    ASSERT_EQ(sound->frameCount(), 11025);
    // Largest magnitude on one side over the frames from "from" up to but not including "to".
    const auto peak = [sound](int64_t from, int64_t to, int channel) {
        int peak = 0;
        for (int64_t frame = from; frame < to; ++frame)
            peak = std::max(peak, std::abs(int(sound->sample(frame, channel))));
        return peak;
    };
    // Half scale is 16384; the edges of the halves are left out, where the codec blurs the change.
    EXPECT_LT(peak(500, 5000, 0), 500);
    // Near the full 16384, so the right channel is not turned down to make room for the centre.
    EXPECT_GT(peak(500, 5000, 1), 15000);
    // The centre must reach both sides at its own level; split in halves it would peak near 8192
    // and fail.
    EXPECT_GT(peak(6000, 10500, 0), 15000);
    EXPECT_GT(peak(6000, 10500, 1), 15000);
}

TEST_F(FmodSystemSounds, CreateSoundReportsUnreadableFiles)
{
    struct Case
    {
        std::string path;
        FMOD_RESULT result;
    };
    // A path that does not exist gives FMOD_ERR_FILE_NOTFOUND; one that exists but holds no
    // decodable sound, even a directory, gives FMOD_ERR_FORMAT.
    const Case cases[] = {
        {KM_SOURCE_DIR "/tests/data/no-such-sound.ogg", FMOD_ERR_FILE_NOTFOUND},
        {KM_SOURCE_DIR "/CMakeLists.txt", FMOD_ERR_FORMAT},
        {KM_SOURCE_DIR "/tests/data", FMOD_ERR_FORMAT},
        // They once crashed and hung the decoder.
        {KM_SOURCE_DIR "/tests/data/bad-inputs/thirdparty-stb_vorbis-segv-setup_free.ogg", FMOD_ERR_FORMAT},
        {KM_SOURCE_DIR "/tests/data/bad-inputs/thirdparty-stb_vorbis-hang-comment-header.ogg", FMOD_ERR_FORMAT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Starts as a live sound, so the null check below proves that the failed call overwrote
        // it.
        FMOD::Sound* sound = tone;
        EXPECT_EQ(system->createSound(c.path.c_str(), FMOD_CREATESAMPLE, nullptr, &sound), c.result);
        EXPECT_EQ(sound, nullptr);
    }
}

// The loop flag is given to createSound alone; the channel takes its mode from the sound when
// playSound starts it.
TEST_F(FmodSystemSounds, ALoopingSoundStartsItsChannelsLooping)
{
    FMOD::Sound* looping = nullptr;
    ASSERT_EQ(system->createSound(tonePath, FMOD_CREATESAMPLE | FMOD_LOOP_NORMAL, nullptr, &looping), FMOD_OK);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(system->playSound(looping, nullptr, false, &channel), FMOD_OK);
    EXPECT_EQ(StateOf(channel).mode, FMOD_LOOP_NORMAL);
}

TEST_F(FmodSystemSounds, PlaySoundTakesOnlyLiveSoundsOfItsOwnSystem)
{
    // A second system alive beside the fixture's, to which the tone does not belong.
    FMOD::System* other = nullptr;
    ASSERT_EQ(FMOD_System_Create(&other), FMOD_OK);
    ASSERT_EQ(other->init(16, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    FMOD::Channel* channel = reinterpret_cast<FMOD::Channel*>(1);
    EXPECT_EQ(other->playSound(tone, nullptr, false, &channel), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(channel, nullptr);
    EXPECT_EQ(system->playSound(nullptr, nullptr, false, &channel), FMOD_ERR_INVALID_PARAM);
    other->release();

    // The channel may be left out.
    EXPECT_EQ(system->playSound(tone, nullptr, false, nullptr), FMOD_OK);
    // Exactly one: the refused calls started nothing, and the call without a channel pointer did
    // play.
    EXPECT_EQ(output->playingCount(), 1);
}

TEST_F(FmodSystemSounds, ReleasingASoundStopsItsChannels)
{
    FMOD::Sound* second = nullptr;
    ASSERT_EQ(system->createSound(tonePath, FMOD_CREATESAMPLE, nullptr, &second), FMOD_OK);
    FMOD::Channel* first = Play();
    FMOD::Channel* other = nullptr;
    ASSERT_EQ(system->playSound(second, nullptr, false, &other), FMOD_OK);

    EXPECT_EQ(tone->release(), FMOD_OK);
    // Asked of the output directly, because the fixture's StateOf would fail the test on a stale
    // handle.
    EXPECT_FALSE(output->stateOf(first).has_value());
    EXPECT_FALSE(IsPlaying(first));
    EXPECT_TRUE(IsPlaying(other));
    FMOD::Channel* channel = nullptr;
    // A released sound must be refused just like a foreign or null one.
    EXPECT_EQ(system->playSound(tone, nullptr, false, &channel), FMOD_ERR_INVALID_PARAM);
    tone = nullptr;
}

TEST_F(FmodSystemSounds, ReleaseLeavesEveryHandleStale)
{
    FMOD::Channel* channel = Play();
    FMOD::Channel* indexed = nullptr;
    // Handles come from playSound and from getChannel, and both kinds must go stale.
    ASSERT_EQ(system->getChannel(0, &indexed), FMOD_OK);
    system->release();
    // TearDown releases any system that is not null, so this prevents a second release.
    system = nullptr;

    EXPECT_FALSE(FMOD::IsAudioUp());
    for (FMOD::Channel* handle : {channel, indexed})
    {
        // Starts true so that the check proves isPlaying writes false even when it returns an
        // error.
        bool playing = true;
        EXPECT_EQ(handle->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
        EXPECT_FALSE(playing);
        EXPECT_EQ(handle->setVolume(0.5f), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(handle->stop(), FMOD_ERR_INVALID_HANDLE);
    }
}

}
