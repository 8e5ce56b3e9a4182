// sndgen: writes one of the game's generated sounds as a mono Ogg Vorbis file.
//
//   sndgen <name> <out.ogg>
//
// Effects (short, one shot): click, hover, shot, heavyshot, hit, explosion, pickup, coin, dash, footstep,
// ding, whoosh, hurt, combo1 .. combo5; the Twin Souls boss's twins-hum, twins-stomp, twins-swipe,
// twins-warning, twins-grip, twins-charge, twins-fall; the arsenal's deafshot, pepper, ampere, equinox,
// split, scarlet, linecharge, lineshot, sawmotor (a loop), singularity and divine.
// Tunes (loop seamlessly: whole bars, every voice decays before the loop point):
// tune-menu, tune-equip, tune-score, tune-defeat, tune-credits, tune-splash, tune-level, tune-twinsouls.
// Every sound is computed from its name alone, so a run always writes the same samples.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <vorbis/vorbisenc.h>

namespace
{

constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

using Samples = std::vector<float>;

// A small deterministic noise source: the same name gives the same file on every machine.
struct Noise
{
    uint32_t state = 0x2545F491u;
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

size_t Frames(double seconds)
{
    return size_t(seconds * Rate);
}

// Oscillator shapes over a phase in [0, 1).
float Square(double phase, double duty = 0.5)
{
    return phase < duty ? 0.6f : -0.6f;
}
float Saw(double phase)
{
    return float(2.0 * phase - 1.0) * 0.6f;
}
float Triangle(double phase)
{
    return float(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
}
float Sine(double phase)
{
    return float(std::sin(2.0 * Pi * phase));
}

// Attack then exponential decay to silence at the end.
float Envelope(double t, double length, double attack, double sharpness)
{
    if (t < attack)
        return float(t / attack);
    const double rest = (t - attack) / std::max(1e-6, length - attack);
    return float(std::exp(-sharpness * rest) * (1.0 - rest));
}

// A tone whose frequency slides from f0 to f1, added into out at offset.
void Tone(Samples& out, size_t offset, double length, double f0, double f1, const std::function<float(double)>& shape,
          float gain, double attack = 0.003, double sharpness = 3.0)
{
    const size_t n = Frames(length);
    if (out.size() < offset + n)
        out.resize(offset + n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const double t = double(i) / Rate;
        const double f = f0 * std::pow(f1 / f0, t / length);
        phase += f / Rate;
        phase -= std::floor(phase);
        out[offset + i] += shape(phase) * gain * Envelope(t, length, attack, sharpness);
    }
}

// Noise through a one-pole low-pass whose cut-off slides from c0 to c1 (0..1 of the rate).
void NoiseBurst(Samples& out, size_t offset, double length, double c0, double c1, float gain, double sharpness,
                uint32_t seed)
{
    const size_t n = Frames(length);
    if (out.size() < offset + n)
        out.resize(offset + n);
    Noise noise;
    noise.state ^= seed * 2654435761u;
    float low = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const double t = double(i) / Rate;
        const float c = float(c0 + (c1 - c0) * t / length);
        low += c * (noise.Next() - low);
        out[offset + i] += low * gain * Envelope(t, length, 0.002, sharpness);
    }
}

double Note(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Samples Effect(const std::string& name)
{
    Samples s;
    const auto square = [](double p) { return Square(p); };
    const auto pulse = [](double p) { return Square(p, 0.25); };
    if (name == "click")
        Tone(s, 0, 0.05, 1400, 900, Sine, 0.5f, 0.001, 5);
    else if (name == "hover")
        Tone(s, 0, 0.035, 2000, 2200, Sine, 0.25f, 0.001, 4);
    else if (name == "shot")
    {
        Tone(s, 0, 0.12, 900, 180, pulse, 0.35f, 0.001, 4);
        NoiseBurst(s, 0, 0.08, 0.6, 0.2, 0.35f, 4, 1);
    }
    else if (name == "heavyshot")
    {
        Tone(s, 0, 0.22, 300, 60, square, 0.4f, 0.001, 3);
        NoiseBurst(s, 0, 0.2, 0.5, 0.05, 0.6f, 3, 2);
    }
    else if (name == "hit")
    {
        NoiseBurst(s, 0, 0.1, 0.35, 0.1, 0.7f, 4, 3);
        Tone(s, 0, 0.08, 220, 110, square, 0.25f, 0.001, 4);
    }
    else if (name == "hurt")
    {
        Tone(s, 0, 0.25, 500, 200, Saw, 0.4f, 0.002, 2);
        NoiseBurst(s, 0, 0.12, 0.3, 0.1, 0.3f, 4, 4);
    }
    else if (name == "explosion")
    {
        NoiseBurst(s, 0, 0.8, 0.25, 0.01, 0.9f, 3, 5);
        Tone(s, 0, 0.5, 120, 35, Sine, 0.5f, 0.002, 3);
    }
    else if (name == "pickup")
    {
        Tone(s, 0, 0.08, Note(3), Note(3), square, 0.25f, 0.002, 2);
        Tone(s, Frames(0.07), 0.14, Note(10), Note(10), square, 0.25f, 0.002, 3);
    }
    else if (name == "coin")
    {
        Tone(s, 0, 0.06, Note(14), Note(14), pulse, 0.25f, 0.001, 1);
        Tone(s, Frames(0.05), 0.25, Note(19), Note(19), pulse, 0.25f, 0.001, 4);
    }
    else if (name == "dash")
        NoiseBurst(s, 0, 0.25, 0.05, 0.5, 0.6f, 2, 6);
    else if (name == "footstep")
    {
        NoiseBurst(s, 0, 0.06, 0.15, 0.05, 0.5f, 5, 7);
        Tone(s, 0, 0.05, 90, 60, Sine, 0.4f, 0.001, 5);
    }
    else if (name == "ding")
    {
        Tone(s, 0, 0.7, Note(15), Note(15), Sine, 0.4f, 0.001, 4);
        Tone(s, 0, 0.5, Note(27), Note(27), Sine, 0.15f, 0.001, 5);
    }
    else if (name == "whoosh")
        NoiseBurst(s, 0, 0.45, 0.02, 0.3, 0.5f, 1.5, 8);
    // The Twin Souls level: the boss's hum and stomps, its swipe, the grab's warning, flight and
    // grip, the death line's charge and the boss's fall.
    else if (name == "twins-hum")
    {
        Tone(s, 0, 1.0, Note(-33), Note(-33), Sine, 0.25f, 0.2, 0.5);
        Tone(s, 0, 1.0, Note(-26), Note(-26), Triangle, 0.1f, 0.2, 0.5);
    }
    else if (name == "twins-stomp")
    {
        NoiseBurst(s, 0, 0.2, 0.1, 0.02, 0.6f, 4, 9);
        Tone(s, 0, 0.18, 70, 40, Sine, 0.5f, 0.001, 4);
        NoiseBurst(s, Frames(0.25), 0.2, 0.1, 0.02, 0.5f, 4, 10);
        Tone(s, Frames(0.25), 0.18, 65, 38, Sine, 0.45f, 0.001, 4);
    }
    else if (name == "twins-swipe")
    {
        NoiseBurst(s, 0, 0.35, 0.05, 0.6, 0.7f, 2, 11);
        Tone(s, 0, 0.3, 200, 600, Saw, 0.15f, 0.01, 2);
    }
    else if (name == "twins-warning")
    {
        for (int i = 0; i < 3; ++i)
            Tone(s, Frames(0.12 * i), 0.2, Note(24 + 3 * i), Note(24 + 3 * i), pulse, 0.2f, 0.001, 3);
    }
    else if (name == "twins-grip")
    {
        Tone(s, 0, 0.15, 160, 80, square, 0.35f, 0.001, 3);
        NoiseBurst(s, 0, 0.1, 0.4, 0.1, 0.5f, 4, 12);
    }
    else if (name == "twins-charge")
        Tone(s, 0, 1.4, 200, 1600, Saw, 0.2f, 0.3, 0.2);
    else if (name == "twins-fall")
    {
        Tone(s, 0, 1.6, 300, 40, Saw, 0.3f, 0.01, 1.5);
        NoiseBurst(s, Frames(0.3), 1.2, 0.3, 0.01, 0.8f, 2, 13);
    }
    // The first level: the tea gun's hum and spray, the enemies' shot and scream, the held power-ups.
    else if (name == "tealoop")
        for (int i = 0; i < 4; ++i)
            Tone(s, Frames(0.25 * i), 0.25, Note(-5), Note(-3), Sine, 0.12f, 0.05, 0.5);
    else if (name == "teaspray")
        NoiseBurst(s, 0, 0.15, 0.4, 0.6, 0.35f, 3, 9);
    else if (name == "enemyshot")
        Tone(s, 0, 0.15, 520, 240, Sine, 0.3f, 0.002, 3);
    else if (name == "scream")
    {
        Tone(s, 0, 0.6, Note(20), Note(26), Saw, 0.25f, 0.02, 2);
        Tone(s, 0, 0.6, Note(27), Note(33), Sine, 0.15f, 0.02, 2);
    }
    else if (name == "redring")
        Tone(s, 0, 0.5, 200, 1200, square, 0.22f, 0.01, 2);
    else if (name == "heaven")
        for (int i = 0; i < 4; ++i)
            Tone(s, Frames(0.08 * i), 0.5, Note(12 + 4 * i), Note(12 + 4 * i), Sine, 0.2f, 0.01, 3);
    else if (name == "hourglass")
        Tone(s, 0, 0.8, 800, 200, Sine, 0.3f, 0.01, 2);
    else if (name.size() == 6 && name.compare(0, 5, "combo") == 0 && name[5] >= '1' && name[5] <= '5')
    {
        // An arpeggio that climbs higher and longer with the tier.
        const int tier = name[5] - '0';
        const int steps[] = {0, 4, 7, 12, 16, 19, 24};
        for (int i = 0; i < tier + 2; ++i)
            Tone(s, Frames(0.06 * i), 0.18, Note(steps[i] + tier), Note(steps[i] + tier), square, 0.22f, 0.002, 3);
    }
    // The Apollyon level: the boss, its attacks and the Dreadnaught.
    else if (name == "zap")
    {
        NoiseBurst(s, 0, 0.35, 0.95, 0.2, 0.8f, 3, 11);
        Tone(s, 0, 0.3, 1800, 120, Saw, 0.35f, 0.001, 3);
    }
    else if (name == "charge")
        Tone(s, 0, 0.6, 330, 660, pulse, 0.25f, 0.05, 0.5);
    else if (name == "roar")
    {
        Tone(s, 0, 0.9, 110, 55, Saw, 0.45f, 0.05, 1.5);
        NoiseBurst(s, 0, 0.9, 0.1, 0.02, 0.4f, 1.5, 12);
    }
    else if (name == "orbs")
        for (int i = 0; i < 4; ++i)
            Tone(s, Frames(0.07 * i), 0.2, Note(12 + 5 * i), Note(14 + 5 * i), pulse, 0.22f, 0.002, 3);
    else if (name == "powerup")
        Tone(s, 0, 1.0, 80, 640, square, 0.3f, 0.05, 1.5);
    else if (name == "powerdown")
        Tone(s, 0, 1.0, 640, 60, square, 0.3f, 0.01, 1.5);
    else if (name == "engine")
        Tone(s, 0, 1.0, 70, 70, pulse, 0.3f, 0.05, 0.1);
    else if (name == "missile")
    {
        NoiseBurst(s, 0, 0.3, 0.3, 0.05, 0.4f, 2, 13);
        Tone(s, 0, 0.25, 700, 300, pulse, 0.2f, 0.001, 3);
    }
    else if (name == "bossdeath")
    {
        NoiseBurst(s, 0, 1.6, 0.3, 0.01, 0.9f, 2, 14);
        Tone(s, 0, 1.4, 160, 30, Saw, 0.5f, 0.002, 2);
    }
    // The arsenal: each gun's shot, the death line's charge, the saw's motor, the splits and the hole.
    else if (name == "deafshot")
    {
        NoiseBurst(s, 0, 0.16, 0.7, 0.1, 0.35f, 4, 15);
        Tone(s, 0, 0.14, 1200, 300, Triangle, 0.2f, 0.001, 4);
    }
    else if (name == "pepper")
        Tone(s, 0, 0.05, 1600, 700, pulse, 0.18f, 0.001, 5);
    else if (name == "ampere")
    {
        NoiseBurst(s, 0, 0.22, 0.95, 0.6, 0.25f, 3, 16);
        for (int i = 0; i < 3; ++i)
            Tone(s, Frames(0.05 * i), 0.06, 2400 - 300 * i, 1800 - 300 * i, square, 0.12f, 0.001, 4);
    }
    else if (name == "equinox")
        Tone(s, 0, 0.2, Note(19), Note(12), Sine, 0.3f, 0.001, 3);
    else if (name == "split")
        for (int i = 0; i < 4; ++i)
            Tone(s, Frames(0.03 * i), 0.25, Note(24 + 3 * i), Note(24 + 3 * i), Sine, 0.14f, 0.001, 4);
    else if (name == "scarlet")
    {
        Tone(s, 0, 0.12, 500, 150, Saw, 0.25f, 0.001, 3);
        NoiseBurst(s, 0, 0.08, 0.2, 0.05, 0.25f, 4, 17);
    }
    else if (name == "linecharge")
        Tone(s, 0, 0.8, 150, 900, Saw, 0.14f, 0.1, 0.3);
    else if (name == "lineshot")
    {
        Tone(s, 0, 0.35, 2400, 80, Saw, 0.3f, 0.001, 2.5);
        NoiseBurst(s, 0, 0.25, 0.9, 0.1, 0.3f, 3, 18);
    }
    else if (name == "sawmotor")
        for (int i = 0; i < 8; ++i)
            Tone(s, Frames(0.125 * i), 0.125, 95, 105, Saw, 0.1f, 0.01, 0.2);
    else if (name == "singularity")
    {
        Tone(s, 0, 0.9, 220, 40, Sine, 0.35f, 0.01, 2);
        NoiseBurst(s, 0, 0.9, 0.05, 0.01, 0.3f, 2, 19);
    }
    else if (name == "divine")
    {
        Tone(s, 0, 0.45, Note(12), Note(0), square, 0.15f, 0.001, 2.5);
        Tone(s, 0, 0.45, Note(19), Note(7), Sine, 0.2f, 0.001, 2.5);
        NoiseBurst(s, 0, 0.2, 0.8, 0.2, 0.2f, 3, 20);
    }
    return s;
}

// One voice's note: start step, length in steps, semitones from A4.
struct Hit
{
    int step, length, note;
};

struct TuneSpec
{
    double bpm;
    int bars;                    // 16 steps each
    std::vector<int> chordRoots; // one per bar, semitones from A4 (the bass plays two octaves lower)
    bool minor;
    float leadGain, bassGain, drumGain;
    bool drums;
};

const std::map<std::string, TuneSpec>& Tunes()
{
    static const std::map<std::string, TuneSpec> tunes = {
        {"tune-menu", {112, 8, {0, -4, -7, -5, 0, -4, 3, -5}, true, 0.16f, 0.22f, 0.30f, true}},
        {"tune-equip", {128, 8, {3, 3, -2, -2, 0, 0, -4, -2}, false, 0.15f, 0.22f, 0.30f, true}},
        {"tune-score", {120, 4, {3, -2, 0, -4}, false, 0.17f, 0.20f, 0.25f, true}},
        {"tune-defeat", {76, 4, {0, -4, -7, -5}, true, 0.15f, 0.20f, 0.0f, false}},
        {"tune-credits", {96, 8, {3, 0, -4, -2, 3, 0, -4, -2}, false, 0.15f, 0.20f, 0.18f, true}},
        {"tune-splash", {90, 2, {0, -4}, true, 0.12f, 0.20f, 0.0f, false}},
        {"tune-level", {140, 8, {0, 0, -4, -4, -7, -7, -5, -5}, true, 0.14f, 0.24f, 0.34f, true}},
        // The Twin Souls level.
        {"tune-twinsouls", {150, 8, {0, 1, 0, -2, -5, -4, -5, -7}, true, 0.14f, 0.26f, 0.36f, true}},
        // The Apollyon level.
        {"tune-apollyon", {150, 8, {0, 1, 0, -2, 0, 1, 3, -5}, true, 0.14f, 0.26f, 0.36f, true}},
    };
    return tunes;
}

Samples Tune(const TuneSpec& spec, uint32_t seed)
{
    const double step = 60.0 / spec.bpm / 4.0;
    const int steps = spec.bars * 16;
    const size_t total = Frames(step * steps);
    Samples s(total);
    Noise random;
    random.state ^= seed;
    const int major[] = {0, 2, 4, 5, 7, 9, 11}, minor[] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = spec.minor ? minor : major;
    const auto lead = [](double p) { return Square(p, 0.3); };
    const int key = spec.minor ? 0 : 3; // A minor or C major
    int degree = 4;
    std::vector<Hit> melody;
    for (int bar = 0; bar < spec.bars; ++bar)
    {
        const int root = spec.chordRoots[size_t(bar) % spec.chordRoots.size()];
        // Bass on the beats and the off-beats of the chord's root and fifth.
        for (int i = 0; i < 16; i += 2)
        {
            const int note = root - 24 + ((i % 8 == 6) ? 7 : 0);
            Tone(s, Frames((bar * 16 + i) * step), step * 1.8, Note(note), Note(note), Triangle, spec.bassGain, 0.004,
                 2.5);
        }
        // A melody that walks the scale, resting now and then; the last bar resolves to the key note.
        for (int i = 0; i < 16;)
        {
            const int length = 1 + int((random.Next() + 1.0f) * 1.5f);
            if (random.Next() > -0.4f)
            {
                degree = std::clamp(degree + int(std::lround(random.Next() * 2.2f)), 0, 13);
                int note = key + scale[degree % 7] + 12 * (degree / 7);
                if (bar == spec.bars - 1 && i >= 12)
                    note = key + 12;
                melody.push_back({bar * 16 + i, std::min(length, 16 - i), note});
            }
            i += length;
        }
        if (spec.drums)
            for (int i = 0; i < 16; i += 2)
            {
                const size_t at = Frames((bar * 16 + i) * step);
                if (i % 8 == 0)
                    Tone(s, at, 0.12, 110, 45, Sine, spec.drumGain * 1.6f, 0.001, 4);
                else if (i % 8 == 4)
                    NoiseBurst(s, at, 0.1, 0.5, 0.2, spec.drumGain, 4, uint32_t(bar * 16 + i));
                else
                    NoiseBurst(s, at, 0.03, 0.9, 0.9, spec.drumGain * 0.4f, 5, uint32_t(bar * 16 + i + 7));
            }
    }
    for (const Hit& hit : melody)
        Tone(s, Frames(hit.step * step), hit.length * step * 0.95, Note(hit.note), Note(hit.note), lead, spec.leadGain,
             0.005, 2.0);
    // Whatever rings past the end wraps to the start, so the loop point has no click.
    for (size_t i = total; i < s.size(); ++i)
        s[i % total] += s[i];
    s.resize(total);
    return s;
}

// Peak levels heard in play, chosen so that the loudest moment stays under full scale with room to
// spare: a tune under the footsteps of a player running and firing flat out, with shots, hits and
// explosions ringing at once. The mixer's limiter only catches what still adds up past them.
constexpr float TunePeak = 0.2f;       // music runs under everything
constexpr float EffectPeak = 0.25f;    // a single effect, however loud it was drawn
constexpr float FootstepPeak = 0.12f;  // the walking loop goes on under everything else

// The volume the game itself gives a sound's source (the player's footsteps 5, the combo calls 2):
// the file is made that much quieter, so what is heard is still the level above.
float GameVolume(const std::string& name)
{
    if (name == "footstep")
        return 5.0f;
    if (name.compare(0, 5, "combo") == 0)
        return 2.0f;
    return 1.0f;
}

// Scales the samples so that their peak is level.
void Normalise(Samples& s, float level)
{
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (float& v : s)
            v *= level / peak;
}

bool WriteOgg(const std::string& path, const Samples& samples, float quality)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, Rate, quality) != 0)
    {
        vorbis_info_clear(&info);
        std::fclose(file);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "sndgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4b4d);
    ogg_page page;
    ogg_packet packet;
    bool ok = true;
    const auto writePage = [&]() {
        ok = ok && std::fwrite(page.header, 1, size_t(page.header_len), file) == size_t(page.header_len) &&
             std::fwrite(page.body, 1, size_t(page.body_len), file) == size_t(page.body_len);
    };

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage();

    constexpr size_t chunk = 1024;
    for (size_t at = 0;; at += chunk)
    {
        const size_t n = at < samples.size() ? std::min(chunk, samples.size() - at) : 0;
        if (n > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            std::memcpy(buffer[0], samples.data() + at, n * sizeof(float));
        }
        vorbis_analysis_wrote(&dsp, int(n)); // 0 marks the end of the stream
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    writePage();
            }
        }
        if (n == 0)
        {
            while (ogg_stream_flush(&stream, &page) != 0)
                writePage();
            break;
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(file) == 0 && ok;
}

uint32_t Hash(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: sndgen <effect|tune-name> <out.ogg>\n");
        return 2;
    }
    const std::string name = argv[1];
    Samples samples;
    float quality = 0.0f;
    float level = EffectPeak;
    const auto tune = Tunes().find(name);
    if (tune != Tunes().end())
    {
        samples = Tune(tune->second, Hash(name));
        quality = -0.1f;
        level = TunePeak;
    }
    else
    {
        samples = Effect(name);
        level = (name == "footstep" ? FootstepPeak : EffectPeak) / GameVolume(name);
    }
    if (samples.empty())
    {
        std::fprintf(stderr, "sndgen: unknown sound %s\n", name.c_str());
        return 2;
    }
    Normalise(samples, level);
    if (!WriteOgg(argv[2], samples, quality))
    {
        std::fprintf(stderr, "sndgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
