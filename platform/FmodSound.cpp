#include "platform/FmodSound.h"

#include "platform/FmodSystem.h"

// Debian's libstb already holds the decoder's implementation; only its declarations are wanted.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace FMOD
{

FMOD_RESULT Sound::release()
{
    return system->releaseSound(this);
}

FMOD_RESULT Sound::decode(const char* path)
{
    int error = 0;
    stb_vorbis* file = stb_vorbis_open_filename(path, &error, nullptr);
    if (file == nullptr)
        return error == VORBIS_file_open_failure ? FMOD_ERR_FILE_NOTFOUND : FMOD_ERR_FORMAT;

    const stb_vorbis_info info = stb_vorbis_get_info(file);
    const int outChannels = info.channels >= 2 ? 2 : 1;
    // Read in blocks until the decoder has no more: the length the stream announces is not
    // trusted for the size of anything.
    std::vector<int16_t> decoded;
    std::vector<short> block(4096 * outChannels);
    for (;;)
    {
        const int got = stb_vorbis_get_samples_short_interleaved(file, outChannels, block.data(),
                                                                 static_cast<int>(block.size()));
        if (got <= 0)
            break;
        decoded.insert(decoded.end(), block.begin(), block.begin() + got * outChannels);
    }
    stb_vorbis_close(file);

    if (info.sample_rate == 0 || info.channels <= 0 || decoded.empty())
        return FMOD_ERR_FORMAT;
    channels = outChannels;
    rate = static_cast<int>(info.sample_rate);
    frames = static_cast<int64_t>(decoded.size()) / channels;
    samples = std::move(decoded);
    return FMOD_OK;
}

}
