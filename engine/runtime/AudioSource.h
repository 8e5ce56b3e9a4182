#pragma once
#include "core/Event.h"
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "engine/runtime/AudioClip.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/HandlerInterfaces.h"
#include "platform/FmodTypes.h"

namespace OrvelEngine
{
// Plays a clip on one channel it holds, with its own settings, and one-shots on channels it does
// not hold. The held channel pauses with the application and with the editor (each remembered
// apart, so the sound resumes only when both let it) and stops when the source is destroyed;
// disabling the source does not stop it. A one-shot plays to its end whatever the source does.
//
// Channel handles stay valid to call after their sound ended: a non-looping sound that finished
// leaves the handle held until Stop or the next Play, and calls on it report their failure.
//
// A game object may hold several sources. Sources come from a pool of 12287.
class AudioSource : public Behavior, public IApplicationPauseHandler
{
    RTTR_ENABLE(Behavior)

public:
    explicit AudioSource(GameObject* owner);
    // Releases the clip and the listener; the channel is left alone (OnDestroy stopped it).
    ~AudioSource() override = default;

    // Restarts the clip from its beginning on a new channel; nothing without a clip.
    void Play();
    // Starts the clip on a new held channel with every setting applied.
    void StartChannel();
    // Plays clip once at volumeScale x the master volume (the source's volume is not used), with
    // the source's other settings, on a channel the source forgets at once.
    void PlayOneShot(const stde::shared_ptr<AudioClip>& clip, const float& volumeScale);
    // Stops the held channel and forgets it.
    void Stop();
    // A channel is held and still has its sound (paused counts as playing).
    bool IsPlaying();

    stde::shared_ptr<AudioClip>& GetClip();
    const stde::shared_ptr<AudioClip>& GetClip() const;
    // A playing channel keeps its old clip until the next Play.
    void SetClip(const stde::shared_ptr<AudioClip>& value);

    // The setters store the value and, when audio is available and a channel is held, apply it to
    // that channel as StartChannel does.
    const bool& GetPlayOnAwake() const;
    void SetPlayOnAwake(const bool& value);
    const int& GetPriority() const;
    void SetPriority(const int& value);
    const float& GetVolume() const;
    void SetVolume(const float& value);
    const float& GetPitch() const;
    void SetPitch(const float& value);
    const float& GetMinDistance() const;
    void SetMinDistance(const float& value);
    const float& GetMaxDistance() const;
    void SetMaxDistance(const float& value);
    const bool& GetMute() const;
    void SetMute(const bool& value);
    const bool& GetLoop() const;
    void SetLoop(const bool& value);
    const float& GetPanStereo() const;
    void SetPanStereo(const float& value);

    // Subscribes to the editor's pause event, then starts the clip when playOnAwake is set.
    void Awake() override;
    // A destroyed source's sound stops at once.
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnEditorPause(const bool& paused);

    // Every setting copied, the clip shared; not started, no channel, no pause flags.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    // Calls OnEditorPause; the editor's pause event holds an observer of it once Awake ran.
    stde::shared_ptr<Listener<bool, AudioSource>> editorPauseListener;
    bool pausedByEditor;      // the editor paused the held channel while it was playing
    bool pausedByApplication; // the application paused the held channel while it was playing
    int priority;             // 0 most important .. 256 least; 128
    float volume;             // linear gain before the master volume; 1
    float pitch;              // playback-rate multiplier, >= 0; 1
    float minDistance;        // 3D distances, passed on but inaudible for these 2D sounds; 1
    float maxDistance;        // 500
    bool mute;
    bool loop;                // loops forever when set
    bool playOnAwake;         // Awake starts the clip
    float panStereo;          // -1 full left .. 1 full right; 0
    stde::shared_ptr<AudioClip> clip; // what Play plays; may be empty
    FMOD::Channel* channel;   // the held channel handle; null when none is held

private:
    // Every setting on a channel just started, in this order: priority, volume (baseVolume x the
    // master volume, reported with volumeText), pitch, pan, loop mode with loop count, mute, 3D
    // distances.
    void ApplySettings(FMOD::Channel* target, const float& baseVolume, const String& volumeText,
                       const FMOD_MODE& loopMode);
    // The loop mode (from loop) and the loop count of the held channel.
    void ApplyLoop(FMOD::Channel* target, const FMOD_MODE& loopMode);
    // Audio is available and a channel is held: the setters apply their value then.
    bool CanApply() const;
};
} // namespace OrvelEngine
