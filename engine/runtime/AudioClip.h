#pragma once
#include <cstdint>

#include <rttr/type>

#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/runtime/IResource.h"
#include "engine/runtime/Resources.h"
#include "platform/FmodTypes.h"

namespace OrvelEngine
{
// A sound file decoded whole into memory, one per ".ogg" the resources cache is asked for, shared
// by every source that plays it. It counts as loaded after its one load attempt even when nothing
// was decoded (no audio, or a file the sound layer refused): playing it then reports the failure.
// A file the sound layer refused is logged with its path, and the cache reports it as a failed
// load, so the fields that name it stay empty and the game goes on without that sound.
// Reflected as "AudioClip" with no properties; not a System::Object, so its reflection operations
// follow the resource slots.
class AudioClip : public IResource
{
public:
    // name = the path less a leading "assets/", then Load.
    explicit AudioClip(const String& path);
    // Gives the decoded sound back while the system that decoded it still exists.
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The name without its last extension: what scene and prefab files store for a clip field.
    String GetName() const override;

    // When audio is available, decodes "assets/" + name; loaded is set in every case, refused when the
    // sound layer rejected the file.
    void Load();
    bool IsLoaded() const;

    RTTR_ENABLE()

public:
    String name;         // the constructor's path less a leading "assets/"
    FMOD::Sound* sound;  // the decoded sound; null without audio or when decoding failed
    bool loaded;         // the load was attempted; set by Load and never cleared
    uint64_t soundOwner; // the serial of the system that decoded sound (0: none); the sound dies
                         // with that system, so it is released only while that one lives
    bool refused;        // audio was available and the file did not decode
};

template <>
struct ResourceTraits<AudioClip> : PlainResourceTraits<AudioClip>
{
    static constexpr const char* tag = "au";
    static constexpr const char* extension = "ogg";
    static constexpr const char* word = "AudioClip";
    static bool IsUsable(const AudioClip& clip) { return clip.IsLoaded() && !clip.refused; }
};
} // namespace OrvelEngine
