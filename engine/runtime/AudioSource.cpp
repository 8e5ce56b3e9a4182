/*
 * Starts clips on FMOD channels and keeps control of one of them until it is stopped or replaced.
 * Play and Awake lead to StartChannel, which loads the clip if needed, asks the audio manager's
 * system for a channel and hands it to ApplySettings; PlayOneShot takes the same path with a local
 * handle that is dropped on return. The setters change the stored value first and the held channel
 * second, so settings made in silence count at the next start. Two flags record who paused the
 * held channel, and a resume does nothing unless its own flag is set.
 */
#include "engine/runtime/AudioSource.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/runtime/AudioManager.h"
#include "engine/runtime/EditorHooks.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "platform/Fmod.h"

OBJECT_POOL(OrvelEngine::AudioSource, 12287);

namespace OrvelEngine
{
using Audio::AudioManager;

namespace
{
FMOD_MODE LoopModeOf(const bool& loop)
{
    return loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF;
}
} // namespace

// The listener is bound to this source's address and owned by the source, so the two go together.
AudioSource::AudioSource(GameObject* owner)
    : Behavior(owner),
      editorPauseListener(new Listener<bool, AudioSource>(&AudioSource::OnEditorPause, this)),
      pausedByEditor(false),
      pausedByApplication(false),
      priority(128),
      volume(1.0f),
      pitch(1.0f),
      minDistance(1.0f),
      maxDistance(500.0f),
      mute(false),
      loop(false),
      playOnAwake(false),
      panStereo(0.0f),
      clip(),
      channel(nullptr)
{
}

void AudioSource::Play()
{
    // The flag belongs to the channel about to be replaced. Left set, it would let the next
    // application resume act on the new channel on the old one's account.
    pausedByApplication = false;
    if (clip == nullptr)
        return;
    // StartChannel overwrites the handle without stopping it. Without this call the old sound
    // would play on with nothing left to reach it.
    Stop();
    StartChannel();
}

void AudioSource::StartChannel()
{
    if (!AudioManager::IsAvailable() || clip == nullptr)
        return;
    if (!clip->IsLoaded())
        clip->Load();
    // Cleared first, so that after a refused playSound a null handle marks the failure and the old
    // channel is not mistaken for the new one.
    channel = nullptr;
    // The call is itself the assertion's argument, so removing the assertion would remove the
    // playback too. A failed assertion does not end the method; the null check below does.
    Debug::Assert(AudioManager::instance->system->playSound(clip->sound, nullptr, false, &channel) == FMOD_OK,
                  "FMOD Error: Failed to play sound");
    if (channel == nullptr)
        return;
    ApplySettings(channel, volume, "FMOD Error: failed to set volume", LoopModeOf(loop));
}

// The held channel is not touched, so one-shots can overlap it and each other. As no handle is
// kept, neither Stop, the setters nor the pause handlers reach a one-shot.
void AudioSource::PlayOneShot(const stde::shared_ptr<AudioClip>& oneShotClip, const float& volumeScale)
{
    if (!AudioManager::IsAvailable() || oneShotClip == nullptr)
        return;
    if (!oneShotClip->IsLoaded())
        oneShotClip->Load();
    FMOD::Channel* oneShot = nullptr;
    Debug::Assert(AudioManager::instance->system->playSound(oneShotClip->sound, nullptr, false, &oneShot) == FMOD_OK,
                  "FMOD Error: Failed to play sound");
    if (oneShot == nullptr)
        return;
    // volumeScale stands in for volume: with volume 0.2, scale 0.5 and master 0.5 the channel
    // plays at 0.25. Looping is off even when loop is set, since nothing could stop such a sound
    // later.
    ApplySettings(oneShot, volumeScale, "FMOD Error: Failed to set volume", FMOD_LOOP_OFF);
}

// Works on the channel it is given rather than on the held one, so both kinds of playback share
// it. The target must not be null and the audio manager must exist; both callers check this first.
void AudioSource::ApplySettings(FMOD::Channel* target, const float& baseVolume, const String& volumeText,
                                const FMOD_MODE& loopMode)
{
    Debug::Assert(target->setPriority(priority) == FMOD_OK, "FMOD Error: failed to set priority");
    // Goes through the manager, not straight to the channel, so that the base volume is
    // remembered. Base 0.8 under master 0.5 gives 0.4; when the master rises to 1, the manager can
    // restore 0.8.
    AudioManager::instance->ApplyVolume(target, baseVolume, volumeText);
    Debug::Assert(target->setPitch(pitch) == FMOD_OK, "FMOD Error: failed to set pitch");
    Debug::Assert(target->setPan(panStereo) == FMOD_OK, "FMOD Error: failed to set panStereo");
    ApplyLoop(target, loopMode);
    Debug::Assert(target->setMute(mute) == FMOD_OK, "FMOD Error: failed to set mute");
    // The result is not asserted, unlike those above: FMOD answers with an error when the sound is
    // 2D, so a check would report at each start.
    target->set3DMinMaxDistance(minDistance, maxDistance);
}

void AudioSource::ApplyLoop(FMOD::Channel* target, const FMOD_MODE& loopMode)
{
    Debug::Assert(target->setMode(loopMode) == FMOD_OK, "FMOD Error: failed to set mode");
    // In FMOD -1 means looping without end. It is sent for non-looping sounds too, where the mode
    // set above is what ends them.
    Debug::Assert(target->setLoopCount(-1) == FMOD_OK, "FMOD Error: failed to set loop count");
}

bool AudioSource::CanApply() const
{
    return channel != nullptr && AudioManager::IsAvailable();
}

void AudioSource::Stop()
{
    if (channel == nullptr)
        return;
    // After the audio manager went (shut-down) the handle names a released system: no call.
    if (AudioManager::HasSystem())
        channel->stop();
    // Forgotten even when no call could be made, so later calls see that no channel is held.
    channel = nullptr;
}

bool AudioSource::IsPlaying()
{
    if (channel == nullptr || !AudioManager::HasSystem())
        return false;
    // Starts as false so that a handle FMOD no longer accepts reads as not playing.
    bool playing = false;
    channel->isPlaying(&playing);
    return playing;
}

stde::shared_ptr<AudioClip>& AudioSource::GetClip()
{
    return clip;
}

const stde::shared_ptr<AudioClip>& AudioSource::GetClip() const
{
    return clip;
}

void AudioSource::SetClip(const stde::shared_ptr<AudioClip>& value)
{
    clip = value;
}

const bool& AudioSource::GetPlayOnAwake() const
{
    return playOnAwake;
}

void AudioSource::SetPlayOnAwake(const bool& value)
{
    playOnAwake = value;
}

const int& AudioSource::GetPriority() const
{
    return priority;
}

void AudioSource::SetPriority(const int& value)
{
    priority = value;
    if (CanApply())
        Debug::Assert(channel->setPriority(priority) == FMOD_OK, "FMOD Error: failed to set priority");
}

const float& AudioSource::GetVolume() const
{
    return volume;
}

void AudioSource::SetVolume(const float& value)
{
    volume = value;
    if (CanApply())
        AudioManager::instance->ApplyVolume(channel, volume, "FMOD Error: failed to set volume");
}

const float& AudioSource::GetPitch() const
{
    return pitch;
}

void AudioSource::SetPitch(const float& value)
{
    pitch = value;
    if (CanApply())
        Debug::Assert(channel->setPitch(pitch) == FMOD_OK, "FMOD Error: failed to set pitch");
}

const float& AudioSource::GetMinDistance() const
{
    return minDistance;
}

void AudioSource::SetMinDistance(const float& value)
{
    minDistance = value;
    // FMOD takes both distances in one call, so each distance setter sends the other's stored
    // value along.
    if (CanApply())
        channel->set3DMinMaxDistance(minDistance, maxDistance);
}

const float& AudioSource::GetMaxDistance() const
{
    return maxDistance;
}

void AudioSource::SetMaxDistance(const float& value)
{
    maxDistance = value;
    if (CanApply())
        channel->set3DMinMaxDistance(minDistance, maxDistance);
}

const bool& AudioSource::GetMute() const
{
    return mute;
}

void AudioSource::SetMute(const bool& value)
{
    mute = value;
    if (CanApply())
        Debug::Assert(channel->setMute(mute) == FMOD_OK, "FMOD Error: failed to set mute");
}

const bool& AudioSource::GetLoop() const
{
    return loop;
}

void AudioSource::SetLoop(const bool& value)
{
    loop = value;
    if (CanApply())
        ApplyLoop(channel, LoopModeOf(loop));
}

const float& AudioSource::GetPanStereo() const
{
    return panStereo;
}

void AudioSource::SetPanStereo(const float& value)
{
    panStereo = value;
    if (CanApply())
        Debug::Assert(channel->setPan(panStereo) == FMOD_OK, "FMOD Error: failed to set panStereo");
}

void AudioSource::Awake()
{
    // Also with the editor switched off: the event exists with the editor system either way.
    if (Event<bool>* editorPause = EditorHooks::PauseEvent())
        editorPause->Subscribe(editorPauseListener);
    pausedByApplication = false;
    // Calls StartChannel directly, without the Stop that Play makes first, so it counts on no
    // channel being held yet.
    if (playOnAwake && clip != nullptr)
        StartChannel();
}

void AudioSource::OnDestroy()
{
    Stop();
}

void AudioSource::OnApplicationPause(bool paused)
{
    if (channel == nullptr)
        return;
    if (paused)
    {
        // A sound that already ended is not brought back by the resume.
        pausedByApplication = IsPlaying();
        // No separate HasSystem check is needed here: IsPlaying returns true only while the system
        // exists.
        if (pausedByApplication)
            Debug::Assert(channel->setPaused(true) == FMOD_OK, "FMOD Error: failed to set paused");
        return;
    }
    // Only a channel this handler paused is resumed. Example with both pauses: the editor pauses
    // first, then the application; a paused channel still counts as playing, so both flags are
    // set. The application's resume leaves the channel paused and clears its flag, and the
    // editor's resume then continues the sound.
    if (!pausedByApplication)
        return;
    // The editor's pause outlasts the application's: its own resume continues the sound.
    if (!pausedByEditor && AudioManager::HasSystem())
        Debug::Assert(channel->setPaused(false) == FMOD_OK, "FMOD Error: failed to set paused");
    pausedByApplication = false;
}

void AudioSource::OnEditorPause(const bool& paused)
{
    if (channel == nullptr)
        return;
    if (paused)
    {
        // Assigned rather than only set, so a pause that finds the sound ended also clears an
        // older flag.
        pausedByEditor = IsPlaying();
        if (pausedByEditor)
            Debug::Assert(channel->setPaused(true) == FMOD_OK, "FMOD Error: failed to set paused");
        return;
    }
    if (!pausedByEditor)
        return;
    if (AudioManager::HasSystem())
        Debug::Assert(channel->setPaused(false) == FMOD_OK, "FMOD Error: failed to set paused");
    pausedByEditor = false;
}

// Gives an empty pointer when the pool yields no object. The fields are written directly, which is
// enough because the copy holds no channel. A new setting needs a line here, or clones fall back
// to the constructor's default.
stde::shared_ptr<Component> AudioSource::Clone(GameObject& newOwner)
{
    stde::shared_ptr<AudioSource> copy = ObjectPool<AudioSource>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyStateTo(*copy);
    copy->playOnAwake = playOnAwake;
    copy->clip = clip;
    copy->priority = priority;
    copy->volume = volume;
    copy->pitch = pitch;
    copy->minDistance = minDistance;
    copy->maxDistance = maxDistance;
    copy->mute = mute;
    copy->loop = loop;
    copy->panStereo = panStereo;
    return copy;
}

namespace
{
// Initialised at program start for the side effect: from then on the factory can add this
// component by its name. The value itself is not read.
const bool creatorInstalled = ComponentFactory::SetCreator(
    "AudioSource", [](GameObject& owner) -> Component* { return owner.AddComponent<AudioSource>(); });
}
} // namespace OrvelEngine

// Exposes the settings by name through their getters and setters, so a write through reflection
// also reaches a held channel. GetClip has two overloads, and select_const picks the const one.
RTTR_REGISTRATION
{
    using OrvelEngine::AudioSource;
    rttr::registration::class_<AudioSource>("AudioSource")
        .property("playOnAwake", &AudioSource::GetPlayOnAwake, &AudioSource::SetPlayOnAwake)
        .property("clip", rttr::select_const(&AudioSource::GetClip), &AudioSource::SetClip)
        .property("priority", &AudioSource::GetPriority, &AudioSource::SetPriority)
        .property("volume", &AudioSource::GetVolume, &AudioSource::SetVolume)
        .property("pitch", &AudioSource::GetPitch, &AudioSource::SetPitch)
        .property("minDistance", &AudioSource::GetMinDistance, &AudioSource::SetMinDistance)
        .property("maxDistance", &AudioSource::GetMaxDistance, &AudioSource::SetMaxDistance)
        .property("mute", &AudioSource::GetMute, &AudioSource::SetMute)
        .property("loop", &AudioSource::GetLoop, &AudioSource::SetLoop)
        .property("panStereo", &AudioSource::GetPanStereo, &AudioSource::SetPanStereo);
}
