#include "engine/runtime/AudioClip.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/Serializer.h"
#include "engine/runtime/AudioManager.h"
#include "platform/Fmod.h"

namespace OrvelEngine
{
using Audio::AudioManager;

AudioClip::AudioClip(const String& path)
    : name(path.RemovePrefix("assets/")), sound(nullptr), loaded(false), soundOwner(0), refused(false)
{
    Load();
}

AudioClip::~AudioClip()
{
    // Without this the decoded samples would stay with the system until shut-down, and the cache
    // drops clips at every scene change, so each reload would decode another copy.
    if (sound != nullptr && AudioManager::HasSystem() && soundOwner == AudioManager::SystemSerial() &&
        FMOD::IsAudioUp())
        sound->release();
    sound = nullptr;
}

String AudioClip::GetName() const
{
    return NameFromPath(name);
}

void AudioClip::Load()
{
    if (AudioManager::IsAvailable())
    {
        const String path = "assets/" + name;
        const FMOD_RESULT result =
            AudioManager::instance->system->createSound(path.c_str(), FMOD_CREATESAMPLE, nullptr, &sound);
        soundOwner = sound != nullptr ? AudioManager::SystemSerial() : 0;
        refused = result != FMOD_OK;
        if (refused)
            Debug::LogError("Sound file could not be decoded: " + path +
                            (result == FMOD_ERR_FILE_NOTFOUND ? " (it cannot be opened)"
                                                              : " (no Ogg Vorbis samples in it)"));
    }
    loaded = true;
}

bool AudioClip::IsLoaded() const
{
    return loaded;
}

namespace
{
const bool audioClipLoader = Resources::RegisterType<AudioClip>();
// Clip fields of scenes and prefabs are stored as the clip's name and loaded back through the cache.
const bool audioClipFields = []() {
    Serializer::SetResourceLoader<AudioClip>("AudioClip", &Resources::Load<AudioClip>);
    return true;
}();
}
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    rttr::registration::class_<OrvelEngine::AudioClip>("AudioClip");
}
