/*
 * Owns the FMOD system and scales channel volumes by a master volume. Initialize has to run before
 * sound is available. ApplyVolume records each channel's unscaled volume, and SetMasterVolume
 * reads those records back to rescale what is playing. The records are rebuilt from the channels
 * FMOD currently hands out, which drops stale ones.
 */
#include "engine/runtime/AudioManager.h"

#include "core/Debug.h"
#include "engine/runtime/EditorHooks.h"
#include "platform/Fmod.h"

namespace OrvelEngine::Audio
{
namespace
{

// Systems made by any manager of this run; 0 means none yet.
uint64_t systemsMade = 0;
} // namespace

AudioManager::AudioManager() : masterVolume(1.0f), system(nullptr), available(false), baseVolumes()
{
}

AudioManager::~AudioManager()
{
    // A system that was never made has nothing to release.
    if (system != nullptr)
        system->release();
    system = nullptr;
    available = false;
}

void AudioManager::Initialize()
{
    masterVolume = 1.0f;
    const FMOD_RESULT created = FMOD_System_Create(&system);
    Debug::Assert(created == FMOD_OK, "FMOD Error: cannot create system");
    // Without a system every later call would reach a null object: audio stays unavailable and
    // the update and the release are skipped too.
    if (created != FMOD_OK || system == nullptr)
    {
        system = nullptr;
        return;
    }
    // Counted only on success, so a clip can compare serials to tell whether the system that
    // decoded its sound is still the current one.
    ++systemsMade;

    int drivers = 0;
    Debug::Assert(system->getNumDrivers(&drivers) == FMOD_OK, "FMOD Error: cannot get num drivers");
    if (drivers >= 1)
        available = true;
    else
        Debug::LogSystem("Audio playing not supported: FMOD could not find any audio drivers");

    // Runs even without a driver: HasSystem is then true while IsAvailable stays false, and Update
    // keeps running.
    Debug::Assert(system->init(channelCount, FMOD_INIT_NORMAL, nullptr) == FMOD_OK, "FMOD Error: cannot init system");

    if (!available)
        return;
    for (int i = 0; i < channelCount; ++i)
    {
        FMOD::Channel* channel = nullptr;
        system->getChannel(i, &channel);
        if (channel != nullptr)
            channel->setLoopCount(-1);
    }
}

void AudioManager::Update()
{
    if (system == nullptr)
        return;
    EditorHooks::BeginSample();
    system->update();
    EditorHooks::EndSample(ProfilerSection::Audio);
}

float& AudioManager::GetMasterVolume()
{
    return masterVolume;
}

void AudioManager::SetMasterVolume(const float& value)
{
    // Clamped to 0..1, so 1.5 is stored as 1. The value is kept even when there is no system yet.
    masterVolume = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    if (system == nullptr)
        return;
    System::Collections::Generic::Dictionary<FMOD::Channel*, float> playing;
    for (int i = 0; i < channelCount; ++i)
    {
        FMOD::Channel* channel = nullptr;
        system->getChannel(i, &channel);
        if (channel == nullptr)
            continue;
        // A channel nobody told us about plays at full base volume.
        float base = 1.0f;
        // Only recorded channels are carried over; the fallback of 1 is used for this call but not
        // stored.
        if (baseVolumes.TryGetValue(channel, base))
            playing[channel] = base;
        channel->setVolume(base * masterVolume);
    }
    baseVolumes = std::move(playing);
}

bool AudioManager::IsAvailable()
{
    return instance != nullptr && instance->available && instance->system != nullptr;
}

bool AudioManager::HasSystem()
{
    return instance != nullptr && instance->system != nullptr;
}

uint64_t AudioManager::SystemSerial()
{
    return systemsMade;
}

void AudioManager::ApplyVolume(FMOD::Channel* channel, const float& baseVolume, const String& failureText)
{
    // Cleaning up at twice the channel count leaves at most one entry per channel, so the map
    // stays bounded without a sweep on every call.
    if (baseVolumes.Count() >= 2 * static_cast<uint64_t>(channelCount))
        ForgetEndedChannels();
    // Stored before scaling so that master changes never compound: base 0.8 at master 0.5 plays at
    // 0.4, and returning the master to 1 gives 0.8 again.
    baseVolumes[channel] = baseVolume;
    Debug::Assert(channel->setVolume(baseVolume * masterVolume) == FMOD_OK, failureText);
}

void AudioManager::ForgetEndedChannels()
{
    System::Collections::Generic::Dictionary<FMOD::Channel*, float> playing;
    if (system != nullptr)
    {
        for (int i = 0; i < channelCount; ++i)
        {
            FMOD::Channel* channel = nullptr;
            system->getChannel(i, &channel);
            float base = 1.0f;
            if (channel != nullptr && baseVolumes.TryGetValue(channel, base))
                playing[channel] = base;
        }
    }
    // Without a system nothing was collected, so this empties the map.
    baseVolumes = std::move(playing);
}
} // namespace OrvelEngine::Audio
