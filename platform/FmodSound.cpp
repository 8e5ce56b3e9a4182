#include "platform/FmodSound.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/FileBytes.h"
#include "platform/FmodSystem.h"

namespace FMOD
{

namespace
{
// The file's bytes as libvorbisfile reads them: every read and seek is held inside the buffer.
struct MemoryStream
{
    const uint8_t* data;
    size_t size;
    size_t at;
};

size_t ReadStream(void* into, size_t size, size_t count, void* source)
{
    MemoryStream& stream = *static_cast<MemoryStream*>(source);
    if (size == 0)
        return 0;
    const size_t whole = std::min(count, (stream.size - stream.at) / size);
    // An empty file has no bytes at all, and copying from nowhere is undefined even when nothing is copied.
    if (whole == 0)
        return 0;
    std::memcpy(into, stream.data + stream.at, whole * size);
    stream.at += whole * size;
    return whole;
}

int SeekStream(void* source, ogg_int64_t offset, int whence)
{
    MemoryStream& stream = *static_cast<MemoryStream*>(source);
    const ogg_int64_t size = ogg_int64_t(stream.size);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(stream.at) : size;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
        return -1;
    if (offset < -base || offset > size - base)
        return -1;
    stream.at = size_t(base + offset);
    return 0;
}

long TellStream(void* source)
{
    return long(static_cast<MemoryStream*>(source)->at);
}

// Where each channel of a file of up to six goes when mixed down to stereo, in Vorbis's channel
// order: left, right or both (a centre channel). Beyond six the first two are taken as they are.
enum Side : uint8_t
{
    Left = 1,
    Right = 2,
    Both = 3
};
constexpr uint8_t stereoSides[7][6] = {
    {},
    {Both},
    {Left, Right},
    {Left, Both, Right},
    {Left, Right, Left, Right},
    {Left, Both, Right, Left, Right},
    {Left, Both, Right, Left, Right, Both},
};

int16_t ToSample(float value)
{
    const long scaled = std::lround(value * 32768.0f);
    return int16_t(std::clamp(scaled, -32768L, 32767L));
}

// Appends one decoded block of a link with `inChannels` channels as `outChannels` interleaved.
void AppendBlock(float** pcm, int inChannels, long frames, int outChannels, std::vector<int16_t>& decoded)
{
    std::vector<float> mixed(size_t(frames) * outChannels, 0.0f);
    for (int c = 0; c < inChannels; ++c)
    {
        uint8_t sides = 0;
        if (outChannels == 1)
            sides = c == 0 ? Left : 0;
        else if (inChannels <= 6)
            sides = stereoSides[inChannels][c];
        else
            sides = c == 0 ? Left : c == 1 ? Right : 0;
        for (long i = 0; i < frames; ++i)
        {
            if (sides & Left)
                mixed[size_t(i) * outChannels] += pcm[c][i];
            if (sides & Right)
                mixed[size_t(i) * outChannels + 1] += pcm[c][i];
        }
    }
    for (float value : mixed)
        decoded.push_back(ToSample(value));
}
} // namespace

FMOD_RESULT Sound::release()
{
    return system->releaseSound(this);
}

FMOD_RESULT Sound::decode(const char* path)
{
    std::vector<uint8_t> file;
    if (!Platform::ReadFileBytes(path, file))
    {
        std::error_code failure;
        return std::filesystem::exists(path, failure) ? FMOD_ERR_FORMAT : FMOD_ERR_FILE_NOTFOUND;
    }
    MemoryStream stream{file.data(), file.size(), 0};
    const ov_callbacks callbacks{ReadStream, SeekStream, nullptr, TellStream};
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&stream, &vorbis, nullptr, 0, callbacks) < 0)
        return FMOD_ERR_FORMAT;

    const vorbis_info* info = ov_info(&vorbis, -1);
    if (info == nullptr || info->channels <= 0)
    {
        ov_clear(&vorbis);
        return FMOD_ERR_FORMAT;
    }
    const int outChannels = info->channels >= 2 ? 2 : 1;
    const long outRate = info->rate;
    // Read in blocks until the decoder has no more: the length the stream announces is not trusted
    // for the size of anything. A chained file may change its channel count from link to link.
    std::vector<int16_t> decoded;
    for (;;)
    {
        float** pcm = nullptr;
        int link = 0;
        const long got = ov_read_float(&vorbis, &pcm, 4096, &link);
        if (got == OV_HOLE)
            continue;
        if (got <= 0)
            break;
        const vorbis_info* linkInfo = ov_info(&vorbis, link);
        if (linkInfo == nullptr || linkInfo->channels <= 0)
            break;
        AppendBlock(pcm, linkInfo->channels, got, outChannels, decoded);
    }
    ov_clear(&vorbis);

    if (outRate <= 0 || outRate > INT32_MAX || decoded.empty())
        return FMOD_ERR_FORMAT;
    channels = outChannels;
    rate = static_cast<int>(outRate);
    frames = static_cast<int64_t>(decoded.size()) / channels;
    samples = std::move(decoded);
    return FMOD_OK;
}

}
