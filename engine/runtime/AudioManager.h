#pragma once
#include <cstdint>

#include "core/Dictionary.h"
#include "core/Event.h"
#include "core/Singleton.h"
#include "core/String.h"
#include "platform/FmodTypes.h"

namespace OrvelEngine::Audio
{
// Owns the sound system and the master volume. Audio is "available" once the system reports at
// least one output driver; without one (or without a system at all) nothing is played: clips
// decode nothing, sources only store their settings.
//
// Every channel plays at a base volume (a source's own volume, or a one-shot's scale) times the
// master volume. The manager remembers the base volume of every channel it was told about, so a
// change of the master volume rescales each channel instead of flattening them all to one value.
//
// The system is released with the manager, which the front end deletes before the scene manager:
// sources and clips that die afterwards ask HasSystem() and make no calls into the sound layer.
class AudioManager : public Orvel::Singleton<AudioManager>
{
public:
    static constexpr int channelCount = 1024; // channels made at init, indices 0 .. 1023

    // Creates and initialises the sound system (once, at start-up).
    void Initialize();
    // The sound system's once-a-frame update, inside the profiler's "Audio" sample.
    void Update();
    float& GetMasterVolume();
    // Stores the value clamped to [0, 1], then sets every playing channel to its base volume times
    // the new master volume.
    void SetMasterVolume(const float& value);
    // Releases the sound system.
    ~AudioManager() override;

    // For sources and clips. A manager that exists and reported a driver.
    static bool IsAvailable();
    // A manager that exists and holds a sound system (released or never made: false).
    static bool HasSystem();
    // Counts the systems made so far; a clip compares it with the one its sound came from, since a
    // sound dies with the system that decoded it.
    static uint64_t SystemSerial();

    // Sets channel to baseVolume x masterVolume and remembers baseVolume for later master changes.
    // Reports failureText through the non-fatal assertion when the sound layer refuses.
    void ApplyVolume(FMOD::Channel* channel, const float& baseVolume, const String& failureText);

    float masterVolume;   // 0 .. 1; 1.0 from Initialize on
    FMOD::System* system; // null until Initialize creates it, and again once released
    bool available;       // true once the system reported at least one output driver; false after release

private:
    friend class Orvel::Singleton<AudioManager>;
    AudioManager();

    // Drops the remembered volumes of channels that no longer play (an ended, stopped or stolen
    // channel's handle no longer matches what its index holds).
    void ForgetEndedChannels();

    // Channel handle -> its base volume. Handles of ended sounds linger until ForgetEndedChannels,
    // which runs when the table outgrows twice the channel count and with every master change.
    System::Collections::Generic::Dictionary<FMOD::Channel*, float> baseVolumes;
};
} // namespace OrvelEngine::Audio
