/*
 * Forwards a volume to the background music's source, looked up afresh on every call.
 */
#include "game/scripts/flow/MusicVolume.h"

#include "engine/runtime/AudioSource.h"
#include "game/menus/BGMAudio.h"

void SetMusicVolume(float volume)
{
    if (OrvelEngine::AudioSource* music = Game::BGMAudio::GetAudioSource())
        music->SetVolume(volume);
}
