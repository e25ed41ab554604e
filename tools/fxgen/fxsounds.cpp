// fxsounds <assets folder>: synthesises every sound the game plays into
// <assets>/SE/<name>.wav (mono IMA ADPCM) and <assets>/BGM/<name>.ogg (Vorbis). The
// names are the sound manager's tables; each name gets a recipe by its kind
// (swings, hits, metal, magic, clicks, voices, narration, monsters, fanfares,
// explosions, doors, music loops) and small variations from its own name, so
// every sound event is audible and the kinds are told apart. The output is the
// same on every run; it is committed, so a build never needs this tool.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <vorbis/vorbisenc.h>

#include "engine/core/StrCat.h"
#include "game/fx/AudioManeger.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSeRate = 22050;
// Used by Monster, HeroineVoice and Narration. The highest vowel formant, 3300 Hz, lies well below
// half this rate.
constexpr int kVoiceRate = 16000;
constexpr int kMusicRate = 22050;

// --- Deterministic noise -----------------------------------------------------------

class Rng {
public:
    // A PCG generator: a 64-bit linear congruential state whose output is scrambled. The
    // constructor already takes one step, so that similar seeds do not start from nearly the same
    // state. The arithmetic wraps in unsigned integers, which is well defined, so a seed gives the
    // same sequence everywhere.
    explicit Rng(uint64_t seed) : s_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    uint32_t Next() {
        s_ = s_ * 6364136223846793005ULL + 1442695040888963407ULL;
        uint32_t x = static_cast<uint32_t>(((s_ >> 18) ^ s_) >> 27);
        const uint32_t r = static_cast<uint32_t>(s_ >> 59);
        // Rotates x right by r, the top five bits of the state. The & 31 matters at r = 0, where a
        // shift by 32 would be undefined; with it both halves are x and the result is x.
        return (x >> r) | (x << ((32 - r) & 31));
    }
    // Divides by 2 to the 32nd, so 0 can occur and 1 cannot.
    double Unit() { return Next() / 4294967296.0; }  // 0..1
    double Signed() { return Unit() * 2.0 - 1.0; }   // -1..1
    // Takes one draw. A call added to or removed from a recipe shifts all later draws of that
    // sound and so changes how it comes out.
    double Range(double a, double b) { return a + (b - a) * Unit(); }

private:
    uint64_t s_;
};

// FNV-1a style: xor a byte in, then multiply. It is written out because std::hash may differ
// between libraries, and the result seeds the recipes, picks vowels and syllable counts and
// becomes the Ogg serial. Reading as unsigned char keeps bytes above 127 from being sign-extended.
uint64_t Hash(std::string_view s) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
    return h;
}

// --- Building blocks ------------------------------------------------------------

struct Buffer {
    int rate;
    // The mix. The Add functions sum into it, so values may go beyond 1 until Normalise scales
    // them.
    std::vector<double> s;
    // Holds at least one sample, whatever the length asked for; the fraction of a sample is
    // dropped.
    Buffer(int r, double seconds) : rate(r), s(static_cast<size_t>(std::max(1.0, seconds * r)), 0.0) {}
    size_t size() const { return s.size(); }
    double t(size_t i) const { return static_cast<double>(i) / rate; }
};

// A resonant band-pass (state-variable filter); frequency may change per sample.
class Svf {
public:
    // The filter remembers its last outputs, so one object must serve one continuous signal.
    // Sharing it between sounds would carry the ringing of one into the next.
    double Band(double in, double freq, double q, int rate) {
        // The cap at 0.45 of the rate keeps the coefficient just under 2, where this kind of
        // filter runs away.
        const double f = 2.0 * std::sin(kPi * std::min(freq, rate * 0.45) / rate);
        // q is held to 0.5 or more, which rules out division by zero and limits the damping to 2.
        const double damp = 1.0 / std::max(q, 0.5);
        // The order belongs to the filter: low takes the old band, high takes the new low, and
        // band then takes the new high.
        low_ += f * band_;
        const double high = in - low_ - damp * band_;
        band_ += f * high;
        return band_;
    }
    double Low() const { return low_; }

private:
    double low_ = 0, band_ = 0;
};

class OnePole {
public:
    double Low(double in, double freq, int rate) {
        // The share of the gap closed per sample, between 0 and 1. For 3500 Hz at 22050 it is 1 -
        // exp(-0.997), about 0.63.
        const double a = 1.0 - std::exp(-2.0 * kPi * freq / rate);
        y_ += a * (in - y_);
        return y_;
    }

private:
    double y_ = 0;
};

// Rises in a straight line to 1 at `attack`, then falls to about 0.37 after each further `decay`
// seconds. It does not reach zero by itself; the caller's length ends the sound. An attack of 0
// skips the division, since no t is then both at least 0 and below it.
double Env(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / std::max(decay, 1e-4));
}

// The three waves take the phase in cycles, not radians, and any whole part drops out. Saw gives 0
// at phase 0, 0.5 at 0.25 and jumps to -1 at 0.5.
double Saw(double phase) { return 2.0 * (phase - std::floor(phase + 0.5)); }
double Square(double phase) { return phase - std::floor(phase) < 0.5 ? 1.0 : -1.0; }
// Starts at its lowest point: -1 at phase 0, 0 at 0.25 and 1 at 0.5.
double Tri(double phase) { return 4.0 * std::fabs(phase - std::floor(phase + 0.5)) - 1.0; }

// Adds a tone of `freq` Hz (gliding to `freqEnd`) with a bell envelope.
void AddTone(Buffer& b, double start, double length, double freq, double freqEnd, double gain, double attack,
             double decay, const std::function<double(double)>& wave) {
    // Phase is summed step by step instead of computed as frequency times time, so a gliding pitch
    // leaves no jumps in the wave.
    double phase = 0;
    const size_t i0 = static_cast<size_t>(std::max(0.0, start * b.rate));
    const size_t n = static_cast<size_t>(length * b.rate);
    // A tone that runs past the buffer is cut there, so a recipe has to make the buffer long
    // enough for its tails.
    for (size_t k = 0; k < n && i0 + k < b.size(); ++k) {
        const double x = static_cast<double>(k) / std::max<size_t>(n, 1);
        // Glides by equal ratios, as pitch is heard: from 100 to 400 Hz the halfway point is 200.
        // Both frequencies must be above zero.
        const double f = freq * std::pow(freqEnd / freq, x);
        phase += f / b.rate;
        b.s[i0 + k] += gain * Env(static_cast<double>(k) / b.rate, attack, decay) * wave(phase);
    }
}

void AddSine(Buffer& b, double start, double length, double freq, double freqEnd, double gain, double attack,
             double decay) {
    // The waves receive cycles, so the sine brings its own factor of 2 pi.
    AddTone(b, start, length, freq, freqEnd, gain, attack, decay, [](double p) { return std::sin(2 * kPi * p); });
}

// Band-passed noise whose centre glides from f0 to f1.
void AddNoise(Buffer& b, Rng& rng, double start, double length, double f0, double f1, double q, double gain,
              double attack, double decay) {
    // A fresh filter for each burst, so nothing rings over from the one before.
    Svf svf;
    const size_t i0 = static_cast<size_t>(std::max(0.0, start * b.rate));
    const size_t n = static_cast<size_t>(length * b.rate);
    for (size_t k = 0; k < n && i0 + k < b.size(); ++k) {
        const double x = static_cast<double>(k) / std::max<size_t>(n, 1);
        const double f = f0 * std::pow(f1 / f0, x);
        // Takes one draw per sample written, so the length of a burst also decides which random
        // values the later parts of the recipe get.
        b.s[i0 + k] +=
            gain * Env(static_cast<double>(k) / b.rate, attack, decay) * svf.Band(rng.Signed(), f, q, b.rate);
    }
}

// Inharmonic partials of struck metal, glass or wood.
void AddStrike(Buffer& b, double start, double base, const std::vector<double>& ratios, double gain, double decay) {
    // Higher partials are both weaker and shorter, as in struck bodies: the third (i = 2) has gain
    // / 2.2 and decay / 1.7. The length of six decays lets the first partial fall to about a
    // quarter of a percent before it is cut.
    for (size_t i = 0; i < ratios.size(); ++i)
        AddSine(b, start, decay * 6, base * ratios[i], base * ratios[i], gain / (1.0 + i * 0.6), 0.001,
                decay / (1.0 + i * 0.35));
}

// A low thump: a sine falling in pitch.
void AddThump(Buffer& b, double start, double f0, double f1, double gain, double decay) {
    // The glide is spread over all six decays while most of the sound lies in the first two, so
    // the ear gets mainly the upper part of the fall.
    AddSine(b, start, decay * 6, f0, f1, gain, 0.002, decay);
}

// A sung or spoken syllable: a glottal saw through vowel formants.
struct Vowel {
    double f1, f2, f3;
};
// HeroineVoice picks entries by fixed index and Narration picks by random number, so a new order
// would change the voices.
constexpr std::array<Vowel, 5> kVowels{
    {{800, 1200, 2500}, {400, 2200, 2900}, {300, 2700, 3300}, {450, 850, 2600}, {325, 700, 2500}}};

// One saw wave mixed with breath noise feeds three band-passes side by side, one for each formant.
// `breath` is the noise level relative to the saw.
void AddSyllable(Buffer& b, Rng& rng, double start, double length, double pitch, double pitchEnd, const Vowel& v,
                 double gain, double breath) {
    Svf a, c, d;
    double phase = 0;
    const size_t i0 = static_cast<size_t>(std::max(0.0, start * b.rate));
    const size_t n = static_cast<size_t>(length * b.rate);
    for (size_t k = 0; k < n && i0 + k < b.size(); ++k) {
        const double x = static_cast<double>(k) / std::max<size_t>(n, 1);
        // Vibrato: the pitch swings by 2 percent, 5.5 times a second.
        const double vib = 1.0 + 0.02 * std::sin(2 * kPi * 5.5 * k / b.rate);
        phase += pitch * std::pow(pitchEnd / pitch, x) * vib / b.rate;
        const double src = Saw(phase) + breath * rng.Signed();
        // The upper formants are narrower and quieter, with weights of 1, 0.6 and 0.3.
        const double y =
            a.Band(src, v.f1, 6, b.rate) + 0.6 * c.Band(src, v.f2, 9, b.rate) + 0.3 * d.Band(src, v.f3, 12, b.rate);
        // Soft onset and release, so syllables join like speech.
        const double shape = std::sin(kPi * std::min(1.0, x)) * (0.6 + 0.4 * std::sin(kPi * x));
        // The shape is 0 at the start, about 0.62 at a quarter of the length and 1 in the middle,
        // then falls the same way.
        b.s[i0 + k] += gain * shape * y;
    }
}

// --- Finishing -----------------------------------------------------------------------

void Normalise(Buffer& b, double peak) {
    // Scales so that the loudest sample equals `peak`, which raises quiet mixes as well as
    // lowering loud ones. The gains inside a recipe are therefore only relative to each other.
    double m = 0;
    for (double v : b.s) m = std::max(m, std::fabs(v));
    // Silence has no peak to divide by and is left as it is.
    if (m <= 0) return;
    for (double& v : b.s) v *= peak / m;
}

// Linear ramps from zero at both ends. A length of 0 gives no loop turns and so no division by
// zero; 0.3 s at 22050 covers 6615 samples.
void FadeEdges(Buffer& b, double in, double out) {
    const size_t ni = static_cast<size_t>(in * b.rate), no = static_cast<size_t>(out * b.rate);
    for (size_t i = 0; i < ni && i < b.size(); ++i) b.s[i] *= static_cast<double>(i) / ni;
    for (size_t i = 0; i < no && i < b.size(); ++i) b.s[b.size() - 1 - i] *= static_cast<double>(i) / no;
}

// Trims trailing near-silence so files stay small.
void TrimTail(Buffer& b, double threshold) {
    // Stops at 1, so a silent buffer keeps one sample.
    size_t end = b.size();
    while (end > 1 && std::fabs(b.s[end - 1]) < threshold) --end;
    // Leaves 10 ms after the last audible sample, 220 samples at 22050, and may lengthen the
    // buffer to do so.
    b.s.resize(std::max<size_t>(end + static_cast<size_t>(0.01 * b.rate), 1));
    // The kept stretch still holds the faint old values, which are set to true zero here.
    if (b.s.size() > end) std::fill(b.s.begin() + static_cast<std::ptrdiff_t>(end), b.s.end(), 0.0);
}

// Writes the low byte first whatever the machine's own order, as WAV requires; bytes of v beyond
// `bytes` are dropped.
void PutLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// IMA ADPCM: four bits a sample, a quarter of plain PCM, which every WAV reader
// of SDL takes. Blocks of 512 bytes (1017 samples), each opening with the
// predictor and step index.
constexpr int kBlockAlign = 512;
// The four header bytes carry the first sample and the other 508 carry two each: 508 * 2 + 1 =
// 1017.
constexpr int kSamplesPerBlock = (kBlockAlign - 4) * 2 + 1;

// The standard IMA step sizes. A decoder has the same table built in, so no entry may change.
constexpr std::array<int, 89> kStepTable{
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the whole nibble. The second half repeats the first because the sign bit has no say
// in the step: small codes shrink it, large ones widen it.
constexpr std::array<int, 16> kIndexTable{-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// Codes the distance from the predicted value and moves predictor and index just as a decoder
// will, so rounding errors do not pile up. With step 7, predictor 0 and sample 10, the bits 4 and
// 2 are set (7 + 3), the nibble is 6, the predictor becomes 10 and the index rises by 6.
int EncodeNibble(int sample, int& predictor, int& index) {
    const int step = kStepTable[static_cast<size_t>(index)];
    int diff = sample - predictor;
    int nibble = 0;
    if (diff < 0) {
        nibble = 8;
        diff = -diff;
    }
    // The decoder adds an eighth of the step to any code, so the encoder has to count it too.
    int delta = step >> 3;
    if (diff >= step) {
        nibble |= 4;
        diff -= step;
        delta += step;
    }
    if (diff >= step >> 1) {
        nibble |= 2;
        diff -= step >> 1;
        delta += step >> 1;
    }
    if (diff >= step >> 2) {
        nibble |= 1;
        delta += step >> 2;
    }
    // The limits are the decoder's own. Without the same clamping the two would drift apart after
    // a loud peak.
    predictor = std::clamp(predictor + ((nibble & 8) ? -delta : delta), -32768, 32767);
    index = std::clamp(index + kIndexTable[static_cast<size_t>(nibble)], 0, 88);
    return nibble;
}

bool WriteWav(const std::filesystem::path& path, const Buffer& b) {
    std::vector<int> pcm;
    pcm.reserve(b.size());
    // Clamped before scaling, since a value beyond 1 would not fit in 16 bits.
    for (double v : b.s) pcm.push_back(static_cast<int>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)));
    // Rounds up: 1018 samples need two blocks. The rest of the last block is filled with silence.
    const size_t blocks = (pcm.size() + kSamplesPerBlock - 1) / kSamplesPerBlock;
    pcm.resize(blocks * kSamplesPerBlock, 0);
    std::string data;
    // The step index runs on from block to block, while the predictor starts afresh from each
    // block's first sample.
    int index = 0;
    for (size_t blk = 0; blk < blocks; ++blk) {
        const int* s = pcm.data() + blk * kSamplesPerBlock;
        int predictor = s[0];
        // Each block header stores predictor and index, so a player can begin decoding at any
        // block.
        PutLe(data, static_cast<uint16_t>(static_cast<int16_t>(predictor)), 2);
        data.push_back(static_cast<char>(index));
        data.push_back(0);
        // Takes samples in pairs, the earlier one in the low four bits. The 1016 samples after the
        // first give 508 bytes, which with the header fill the 512.
        for (int i = 1; i < kSamplesPerBlock; i += 2) {
            const int lo = EncodeNibble(s[i], predictor, index);
            const int hi = EncodeNibble(s[i + 1], predictor, index);
            data.push_back(static_cast<char>(lo | (hi << 4)));
        }
    }
    // Average bytes per second: 22050 * 512 / 1017 gives 11100.
    const uint32_t byteRate = static_cast<uint32_t>(static_cast<uint64_t>(b.rate) * kBlockAlign / kSamplesPerBlock);
    std::string out = "RIFF";
    // The size of all that follows this field: 4 for "WAVE", 28 for the format chunk, 12 for the
    // fact chunk, 8 for the data header, then the data.
    PutLe(out, static_cast<uint32_t>(4 + 28 + 12 + 8 + data.size()), 4);
    out += "WAVEfmt ";
    // 16 bytes of common format fields, the 2-byte extra size and the 2 extra bytes it announces.
    PutLe(out, 20, 4);
    PutLe(out, 0x11, 2);  // IMA ADPCM
    PutLe(out, 1, 2);     // mono
    PutLe(out, static_cast<uint32_t>(b.rate), 4);
    PutLe(out, byteRate, 4);
    PutLe(out, kBlockAlign, 2);
    PutLe(out, 4, 2);  // bits per sample
    PutLe(out, 2, 2);  // extra bytes
    PutLe(out, kSamplesPerBlock, 2);
    out += "fact";
    PutLe(out, 4, 4);
    // The true sample count, without the silence that fills the last block, so a reader can tell
    // where the sound ends.
    PutLe(out, static_cast<uint32_t>(b.size()), 4);
    out += "data";
    PutLe(out, static_cast<uint32_t>(data.size()), 4);
    out += data;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    // False also when the file could not be opened, because writing to a failed stream leaves it
    // failed.
    return static_cast<bool>(f);
}

// Music streams from Ogg Vorbis: a loop of eight seconds is a tenth of its PCM.
bool WriteOgg(const std::filesystem::path& path, const Buffer& b, uint64_t serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Variable bit rate, one channel, quality 0.1 on a scale that reaches 1. On failure just the
    // info struct exists, so nothing else is cleared.
    if (vorbis_encode_init_vbr(&vi, 1, b.rate, 0.1f) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    // The set-up order is fixed by the library: the analysis state is built on the info, and the
    // block on the analysis state.
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The mask keeps the serial a non-negative int. It comes from the hash of the name, so the
    // same song gives the same bytes on each run.
    ogg_stream_init(&os, static_cast<int>(serial & 0x7FFFFFFF));
    std::string out;
    // Moves finished pages into `out`. With `force` a part-filled page is written as well; without
    // it pages go out when the library considers them full.
    auto flushPages = [&](bool force) {
        ogg_page og;
        while (force ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            out.append(reinterpret_cast<const char*>(og.header), static_cast<size_t>(og.header_len));
            out.append(reinterpret_cast<const char*>(og.body), static_cast<size_t>(og.body_len));
        }
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Vorbis requires the audio to begin on a new page after the three headers, hence the forced
    // flush.
    flushPages(true);
    constexpr size_t kChunk = 1024;
    for (size_t at = 0; at <= b.size(); at += kChunk) {
        const size_t n = std::min(kChunk, b.size() - at);
        if (n > 0) {
            // The library lends room for n floats; vorbis_analysis_wrote then says how many were
            // filled.
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = static_cast<float>(b.s[at + i]);
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        // A chunk may complete no block or several. Each block goes through analysis and the
        // bitrate stage, which hands back the packets for the stream.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                flushPages(false);
            }
        }
        if (n == 0) break;
    }
    flushPages(true);
    // Clears in reverse order of set-up; the info goes last because the analysis state refers to
    // it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

// Case counts, which is why HeroineVoice asks for both "Die" and "death".
bool Has(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

// --- Sound effects by kind ------------------------------------------------------------

Buffer Swing(std::string_view name, Rng& rng) {
    // The noise glides from high to low for a downward stroke and from low to high otherwise. It
    // is loudest at 45 percent of its length, as the blade passes.
    const bool down = Has(name, "down");
    const double len = Has(name, "Knives") ? 0.18 : rng.Range(0.22, 0.3);
    Buffer b(kSeRate, len + 0.05);
    const double hi = rng.Range(3500, 5500), lo = rng.Range(500, 900);
    AddNoise(b, rng, 0, len, down ? hi : lo, down ? lo : hi, 2.5, 1.0, len * 0.45, len * 0.25);
    // A faint ring of the blade, set close to the loudest moment.
    if (Has(name, "katana") || Has(name, "Slash 1") || Has(name, "sword-slash"))
        AddStrike(b, len * 0.5, 2600, {1, 2.76}, 0.15, 0.06);
    Normalise(b, 0.7);
    return b;
}

// A short burst of falling noise for the slap over a low thump for the body.
Buffer Flesh(Rng& rng) {
    Buffer b(kSeRate, 0.3);
    AddNoise(b, rng, 0, 0.12, 1800, 400, 1.2, 1.0, 0.001, 0.03);
    AddThump(b, 0, rng.Range(140, 180), 55, 1.2, 0.06);
    Normalise(b, 0.85);
    return b;
}

// A very short noise click marks the contact, then five inharmonic partials ring. Even the
// highest, 7.12 * 858 = about 6110 Hz, stays below half the rate.
Buffer Metal(std::string_view name, Rng& rng) {
    const bool low = Has(name, "PDown") || Has(name, "Hammer");
    Buffer b(kSeRate, 0.6);
    AddNoise(b, rng, 0, 0.03, 6000, 3000, 1.0, 0.8, 0.0005, 0.008);
    const double base = (low ? 420 : 780) * rng.Range(0.9, 1.1);
    AddStrike(b, 0, base, {1.0, 2.32, 3.91, 5.41, 7.12}, 0.6, 0.12);
    if (Has(name, "Axe") || Has(name, "Block")) AddThump(b, 0, 180, 60, 0.7, 0.05);
    Normalise(b, 0.8);
    return b;
}

// Low thump and falling rumble, longer for "cliff". The noise decay follows the length, so both
// versions die away in the same proportion.
Buffer Heavy(std::string_view name, Rng& rng) {
    const double len = Has(name, "cliff") ? 0.7 : 0.45;
    Buffer b(kSeRate, len + 0.1);
    AddThump(b, 0, 120, 38, 1.4, 0.12);
    AddNoise(b, rng, 0, len, 900, 150, 0.9, 0.9, 0.002, len * 0.35);
    if (Has(name, "Bone")) AddStrike(b, 0.01, 1300, {1, 1.7, 2.9}, 0.3, 0.03);
    Normalise(b, 0.9);
    return b;
}

Buffer Fire(Rng& rng) {
    Buffer b(kSeRate, 0.5);
    AddNoise(b, rng, 0, 0.45, 400, 1600, 0.8, 0.8, 0.02, 0.18);
    // Fourteen crackles of 20 ms at random moments, laid over the slow roar.
    for (int i = 0; i < 14; ++i) AddNoise(b, rng, rng.Range(0, 0.35), 0.02, 3000, 2000, 3, 0.5, 0.001, 0.005);
    AddThump(b, 0, 110, 50, 0.6, 0.08);
    Normalise(b, 0.85);
    return b;
}

Buffer Ice(Rng& rng) {
    Buffer b(kSeRate, 0.6);
    AddNoise(b, rng, 0, 0.08, 5000, 2500, 1.5, 0.6, 0.001, 0.02);
    AddStrike(b, 0.01, 1900, {1.0, 1.47, 2.09, 2.56, 3.3}, 0.55, 0.09);
    // Five small splinters, 50 ms apart, follow the main crack.
    for (int i = 0; i < 5; ++i) AddStrike(b, 0.05 + 0.05 * i, rng.Range(2500, 4200), {1, 2.7}, 0.15, 0.04);
    Normalise(b, 0.8);
    return b;
}

Buffer Scrape(Rng& rng) {
    Buffer b(kSeRate, 0.6);
    // The high q of 12 makes the noise almost a whistle, which climbs as the blade slides; the
    // ring below comes near the end of the draw.
    AddNoise(b, rng, 0, 0.5, 2500, 6500, 12, 1.0, 0.1, 0.25);
    AddStrike(b, 0.35, 3200, {1, 1.93, 2.88}, 0.35, 0.12);
    Normalise(b, 0.7);
    return b;
}

Buffer Step(std::string_view name, Rng& rng) {
    // One recipe at two sizes: a monster's step is lower, longer and louder than a person's.
    const bool monster = Has(name, "monster");
    Buffer b(kSeRate, monster ? 0.35 : 0.14);
    AddThump(b, 0, monster ? 90 : 160, monster ? 35 : 80, 1.0, monster ? 0.08 : 0.025);
    AddNoise(b, rng, 0, 0.06, monster ? 300 : 1200, 200, 1.0, 0.5, 0.001, 0.02);
    Normalise(b, monster ? 0.8 : 0.5);
    return b;
}

// Rising or falling sparkles of a spell or a power-up.
Buffer Magic(std::string_view name, Rng& rng) {
    const bool down = Has(name, "Down");
    const bool big = Has(name, "PowerUp") || Has(name, "Runes");
    const double len = big ? 0.9 : 0.6;
    Buffer b(kSeRate, len + 0.3);
    const double root = rng.Range(330, 520);
    static constexpr std::array<double, 6> kSteps{1.0, 1.25, 1.5, 2.0, 2.5, 3.0};
    // A big spell climbs all six steps, a small one the first four.
    const int notes = big ? 6 : 4;
    for (int i = 0; i < notes; ++i) {
        // Falling spells read the steps backwards: with four notes 2.0, 1.5, 1.25, 1.0.
        const double f = root * kSteps[static_cast<size_t>(down ? notes - 1 - i : i)];
        // Notes start len / (notes + 1) apart. For a big spell that is about 0.13 s, so the last
        // one begins at 0.64 s and its 0.4 s fit in the buffer of 1.2 s.
        AddTone(b, i * len / (notes + 1), 0.4, f, f, 0.5, 0.005, 0.15, [](double p) { return Tri(p); });
        // Set slightly sharp of the octave, which adds a shimmer to the note.
        AddSine(b, i * len / (notes + 1), 0.4, f * 2.01, f * 2.01, 0.15, 0.005, 0.1);
    }
    AddNoise(b, rng, 0, len, down ? 6000 : 2000, down ? 1500 : 7000, 4, 0.35, len * 0.3, len * 0.3);
    if (Has(name, "randomize"))
        for (int i = 0; i < 8; ++i) AddSine(b, i * 0.05, 0.06, rng.Range(600, 1800), 900, 0.3, 0.002, 0.03);
    Normalise(b, 0.7);
    return b;
}

Buffer Click(std::string_view name, Rng& rng) {
    Buffer b(kSeRate, 0.12);
    // The pitch depends on a number in the name, so the click variants can be told apart; others
    // get the middle pitch.
    const double f = Has(name, "64") ? 1500 : Has(name, "13") ? 1000 : 1250;
    AddTone(b, 0, 0.05, f, f * 1.3, 0.8, 0.001, 0.02,
            [](double p) { return Square(p) * 0.5 + std::sin(2 * kPi * p) * 0.5; });
    AddNoise(b, rng, 0, 0.01, 5000, 5000, 2, 0.3, 0.0005, 0.003);
    Normalise(b, 0.55);
    return b;
}

// Draws nothing at random, so any name that comes here gets the same two notes, the second a
// fourth lower.
Buffer Error(Rng&) {
    Buffer b(kSeRate, 0.4);
    AddTone(b, 0, 0.14, 220, 220, 0.6, 0.003, 0.2, [](double p) { return Square(p); });
    AddTone(b, 0.17, 0.18, 165, 165, 0.6, 0.003, 0.2, [](double p) { return Square(p); });
    Normalise(b, 0.5);
    return b;
}

Buffer Chest(std::string_view name, Rng& rng) {
    Buffer b(kSeRate, 0.9);
    // A creaking lid, a wooden knock, then the glint of what lies inside.
    AddTone(b, 0, 0.35, rng.Range(110, 150), 90, 0.35, 0.05, 0.2, [](double p) { return Saw(p) * Tri(p * 0.03); });
    AddThump(b, 0.35, 200, 90, 0.7, 0.03);
    AddNoise(b, rng, 0.35, 0.05, 1500, 700, 1.5, 0.4, 0.001, 0.015);
    // Lifts the four glint notes for names with "13"; without it they are 1568, 1976, 2383 and
    // 2791 Hz.
    const double g = Has(name, "13") ? 1.2 : 1.0;
    for (int i = 0; i < 4; ++i)
        AddSine(b, 0.45 + i * 0.06, 0.35, 1568 * g * (1 + 0.26 * i), 1568 * g * (1 + 0.26 * i), 0.25, 0.002, 0.12);
    Normalise(b, 0.75);
    return b;
}

Buffer Gems(Rng& rng) {
    Buffer b(kSeRate, 0.7);
    // Six small strikes about 70 ms apart, with up to 20 ms of random delay so that they do not
    // sound mechanical.
    for (int i = 0; i < 6; ++i)
        AddStrike(b, i * 0.07 + rng.Range(0, 0.02), rng.Range(1800, 3200), {1, 2.4, 3.9}, 0.4, 0.07);
    Normalise(b, 0.7);
    return b;
}

Buffer Vase(Rng& rng) {
    Buffer b(kSeRate, 0.6);
    AddStrike(b, 0, 900, {1, 1.58, 2.61, 3.4}, 0.6, 0.06);
    // Eight shards with random pitch, spread over the quarter second after the first crack.
    for (int i = 0; i < 8; ++i) AddStrike(b, 0.03 + rng.Range(0, 0.25), rng.Range(1500, 4000), {1, 2.3}, 0.25, 0.03);
    AddNoise(b, rng, 0, 0.3, 3000, 1200, 1, 0.3, 0.001, 0.08);
    Normalise(b, 0.8);
    return b;
}

Buffer Barrel(Rng& rng) {
    Buffer b(kSeRate, 0.6);
    // Nine splintering cracks at random moments and pitches; the thump below gives the barrel its
    // weight.
    for (int i = 0; i < 9; ++i)
        AddNoise(b, rng, rng.Range(0, 0.3), 0.08, rng.Range(400, 1200), 300, 2, 0.6, 0.001, 0.03);
    AddThump(b, 0, 150, 60, 0.8, 0.06);
    Normalise(b, 0.85);
    return b;
}

Buffer Cloth(std::string_view name, Rng& rng) {
    // Leather is the same rustle with lower noise and a lower thump.
    const bool leather = Has(name, "Leather");
    Buffer b(kSeRate, 0.35);
    AddNoise(b, rng, 0, 0.25, leather ? 900 : 1600, leather ? 400 : 700, 0.8, 1.0, 0.02, 0.07);
    AddThump(b, 0.05, leather ? 120 : 160, 60, 0.4, 0.04);
    Normalise(b, 0.55);
    return b;
}

Buffer Explosion(std::string_view name, Rng& rng) {
    // main asks for "Loop" as well and leaves such a sound at full length.
    const bool loop = Has(name, "Loop");
    const double len = loop ? 1.6 : Has(name, "Bakuretu") || Has(name, "DeathExplosion") ? 1.3 : 0.9;
    Buffer b(kSeRate, len + 0.2);
    if (loop) {
        // An alarm over a burning rumble, seamless end to start.
        for (int i = 0; i < 4; ++i)
            AddTone(b, i * 0.4, 0.4, 660, 440, 0.3, 0.01, 0.25, [](double p) { return Square(p) * 0.6; });
        AddNoise(b, rng, 0, len, 200, 200, 0.7, 0.8, 0.2, 10);
        Normalise(b, 0.7);
        FadeEdges(b, 0.01, 0.01);
        b.s.resize(static_cast<size_t>(len * b.rate));
        return b;
    }
    AddThump(b, 0, 90, 30, 1.5, 0.25);
    AddNoise(b, rng, 0, len, 2500, 120, 0.7, 1.2, 0.003, len * 0.3);
    // Twelve pieces of debris; none starts before 0.05 s, which keeps the first blast clear.
    for (int i = 0; i < 12; ++i) AddNoise(b, rng, rng.Range(0.05, len * 0.7), 0.03, 2500, 1500, 2, 0.35, 0.001, 0.01);
    if (Has(name, "Enbukourin")) AddNoise(b, rng, 0, 0.6, 500, 4000, 3, 0.7, 0.25, 0.15);
    // Any capital B in the name adds a second, later blast, so "Bakuretu" and "DeathBomb" have it
    // too.
    if (Has(name, "B")) AddThump(b, 0.35, 70, 28, 1.0, 0.2);
    if (Has(name, "Gazer")) AddTone(b, 0, 0.3, 900, 120, 0.5, 0.005, 0.1, [](double p) { return Saw(p); });
    Normalise(b, 0.95);
    return b;
}

// Growls and breaths of the beasts: a low rasping voice.
Buffer Monster(std::string_view name, Rng& rng) {
    const bool longOne = Has(name, "Long") || Has(name, "Groan") || Has(name, "Death");
    const double len = longOne ? 1.2 : 0.7;
    Buffer b(kVoiceRate, len + 0.2);
    const double pitch = rng.Range(70, 110);
    // A breath is plain noise with a slow swell; the other cries go through the voiced loop below.
    if (Has(name, "Breath")) {
        AddNoise(b, rng, 0, len, 500, 2500, 0.8, 1.0, 0.15, 0.4);
    } else {
        Svf f1, f2;
        double phase = 0;
        // The buffer is 0.2 s longer than this, which is what keeps b.s[k] in range; the loop has
        // no test of its own.
        const size_t n = static_cast<size_t>(len * b.rate);
        for (size_t k = 0; k < n; ++k) {
            const double x = static_cast<double>(k) / n;
            // The pitch rises by 30 percent towards the middle and returns. A death cry also sinks
            // steadily to half its pitch by the end.
            const double f = pitch * (1.0 + 0.3 * std::sin(kPi * x)) * (Has(name, "Death") ? 1.0 - 0.5 * x : 1.0);
            phase += f / b.rate;
            // Shakes the loudness 31 times a second between 0.3 and 1.7, which gives the growl its
            // roughness.
            const double rasp = 1.0 + 0.7 * std::sin(2 * kPi * 31 * k / b.rate);
            const double src = Saw(phase) * rasp + 0.4 * rng.Signed();
            const double y = f1.Band(src, 500, 4, b.rate) + 0.7 * f2.Band(src, 1100, 6, b.rate);
            b.s[k] += y * std::sin(kPi * x);
        }
    }
    Normalise(b, 0.85);
    return b;
}

// The heroine's cries: short vowels at a woman's pitch.
Buffer HeroineVoice(std::string_view name, Rng& rng) {
    Buffer b(kVoiceRate, 1.1);
    // The first test that matches decides the cry, and all its pitches are multiples of p, so one
    // draw moves the whole voice.
    const double p = rng.Range(250, 300);
    if (Has(name, "Die") || Has(name, "death")) {
        AddSyllable(b, rng, 0, 0.8, p * 1.3, p * 0.7, kVowels[0], 1.0, 0.3);
    } else if (Has(name, "Damage")) {
        AddSyllable(b, rng, 0, 0.22, p * 1.1, p * 0.85, kVowels[Has(name, "002") ? 4 : 3], 1.0, 0.4);
    } else if (Has(name, "SPAttack")) {
        AddSyllable(b, rng, 0, 0.18, p, p * 1.05, kVowels[1], 0.8, 0.25);
        // Starts 0.01 s before the first syllable ends, so the two run together as one shout.
        AddSyllable(b, rng, 0.17, 0.45, p * 1.15, p * 1.35, kVowels[0], 1.0, 0.25);
    } else if (Has(name, "Clear")) {
        AddSyllable(b, rng, 0, 0.15, p * 1.2, p * 1.2, kVowels[0], 0.9, 0.1);
        AddSyllable(b, rng, 0.15, 0.15, p * 1.3, p * 1.3, kVowels[0], 0.9, 0.1);
        AddSyllable(b, rng, 0.3, 0.35, p * 1.5, p * 1.6, kVowels[0], 1.0, 0.1);
    } else {
        // The vowel comes from the name's hash, not from rng, so it is fixed by the name alone.
        AddSyllable(b, rng, 0, rng.Range(0.14, 0.2), p * 1.2, p * 1.05, kVowels[static_cast<size_t>(Hash(name) % 2)],
                    1.0, 0.35);
    }
    // Trimmed before scaling, so the threshold applies to the raw mix; main trims again at the
    // final level.
    TrimTail(b, 1e-4);
    Normalise(b, 0.8);
    return b;
}

// Narration and menu lines: a run of spoken syllables, one line one melody.
Buffer Narration(std::string_view name, Rng& rng) {
    // Gives 3 to 6 syllables, fixed by the name.
    const int syllables = 3 + static_cast<int>(Hash(name) % 4);
    const double syl = 0.11;
    Buffer b(kVoiceRate, syllables * syl + 0.1);
    const double p = rng.Range(215, 250);
    for (int i = 0; i < syllables; ++i) {
        // Each pitch strays up to 12 percent from p. The last syllable starts 10 percent lower and
        // falls further, as at the end of a sentence.
        const double pitch = p * (1.0 + 0.12 * rng.Signed()) * (i == syllables - 1 ? 0.9 : 1.0);
        // Each syllable is 15 percent longer than its slot and so overlaps the next. The last one
        // runs 0.0165 s over, which the spare 0.1 s takes up.
        AddSyllable(b, rng, i * syl, syl * 1.15, pitch, pitch * (i == syllables - 1 ? 0.85 : 1.0),
                    kVowels[rng.Next() % kVowels.size()], 0.8, 0.12);
    }
    TrimTail(b, 1e-4);
    Normalise(b, 0.7);
    return b;
}

Buffer Fanfare(std::string_view name, Rng&) {
    const bool award = Has(name, "Leitmotiv");
    // Sized for the last note: six notes put it at 0.65 s with 0.8 s to ring, four notes at 0.39
    // s.
    Buffer b(kSeRate, award ? 1.6 : 1.3);
    const std::vector<double> notes = award ? std::vector<double>{523.25, 659.25, 783.99, 1046.5, 987.77, 1046.5}
                                            : std::vector<double>{392.0, 523.25, 659.25, 783.99};
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        const double at = i * 0.13;
        AddTone(b, at, last ? 0.8 : 0.2, notes[i], notes[i], 0.5, 0.01, last ? 0.4 : 0.12,
                [](double p) { return Saw(p) * 0.5 + Square(p) * 0.2; });
        // A sine an octave below gives the brassy tone some body.
        AddSine(b, at, last ? 0.8 : 0.2, notes[i] / 2, notes[i] / 2, 0.3, 0.01, last ? 0.4 : 0.12);
    }
    OnePole lp;
    // Takes the edge off the saw and square waves. It lowers the peak, so it has to come before
    // Normalise.
    for (double& v : b.s) v = lp.Low(v, 3500, b.rate);
    Normalise(b, 0.75);
    return b;
}

Buffer Door(Rng& rng) {
    Buffer b(kSeRate, 0.9);
    AddNoise(b, rng, 0, 0.75, 250, 500, 1.5, 1.0, 0.1, 0.35);
    // The thump near the end of the slide is the door meeting its stop.
    AddThump(b, 0.72, 140, 60, 0.6, 0.05);
    Normalise(b, 0.7);
    return b;
}

Buffer Portal(Rng& rng) {
    Buffer b(kSeRate, 1.2);
    // The noise swells for 0.4 s while it rises, and the six notes below enter one by one, 440 to
    // 1540 Hz.
    AddNoise(b, rng, 0, 1.0, 300, 3000, 3, 0.8, 0.4, 0.3);
    for (int i = 0; i < 6; ++i)
        AddSine(b, 0.2 + i * 0.1, 0.5, 440 * (1 + 0.5 * i), 440 * (1 + 0.5 * i), 0.2, 0.02, 0.2);
    Normalise(b, 0.7);
    return b;
}

Buffer Wick(Rng& rng) {
    Buffer b(kSeRate, 0.5);
    // A bright strike first, then a soft flame that swells as the strike fades, then small
    // crackles.
    AddNoise(b, rng, 0, 0.1, 5000, 1200, 1.2, 0.7, 0.002, 0.03);
    AddNoise(b, rng, 0.05, 0.4, 600, 900, 0.8, 0.6, 0.05, 0.15);
    for (int i = 0; i < 6; ++i) AddNoise(b, rng, rng.Range(0.1, 0.4), 0.015, 3500, 3000, 3, 0.4, 0.001, 0.004);
    Normalise(b, 0.65);
    return b;
}

Buffer LowMana(Rng&) {
    Buffer b(kSeRate, 0.7);
    // Two soft notes, the second lower and sinking a little, with no random part.
    AddTone(b, 0, 0.25, 523.25, 523.25, 0.5, 0.005, 0.15, [](double p) { return Tri(p); });
    AddTone(b, 0.28, 0.35, 349.23, 330, 0.5, 0.005, 0.2, [](double p) { return Tri(p); });
    Normalise(b, 0.55);
    return b;
}

Buffer SoundEffect(std::string_view name) {
    // Seeded from the name alone, so adding or moving other names leaves this sound as it was.
    Rng rng(Hash(name));
    auto any = [&](std::initializer_list<std::string_view> parts) {
        return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return Has(name, p); });
    };
    // The first match wins, so the order of these tests is part of the result: a name holding both
    // "katana-slash" and "Metal" is a swing. A new rule with a broad word belongs below the
    // narrower ones.
    if (any({"tutorial", "EventScene", "Pet01HealingPoint", "informationVoice"})) return Narration(name, rng);
    if (any({"Voice001Die", "VoiceDamage", "VoiceAttack", "VoiceSPAttack", "female_1_death", "ClearVoice"}))
        return HeroineVoice(name, rng);
    if (any({"monster-growl", "Ancient_Game"})) return Monster(name, rng);
    if (any({"sword-gesture", "katana-slash", "Slash 1", "sword-slash", "Slash1_down", "Knives"}))
        return Swing(name, rng);
    if (any({"Sword-FleshImpact", "punch-middle", "BladeImpact", "fracture"})) return Flesh(rng);
    if (any({"Metal", "BlockImpact"})) return Metal(name, rng);
    if (any({"BigBlunting", "BoneExplode", "cliff-failure"})) return Heavy(name, rng);
    if (any({"FireImpact"})) return Fire(rng);
    if (any({"IceImpact"})) return Ice(rng);
    if (any({"DrawingSword", "Sword Sharp"})) return Scrape(rng);
    if (any({"walk", "footstep"})) return Step(name, rng);
    if (any({"Spell", "MagicRunes", "PowerUp", "randomize"})) return Magic(name, rng);
    if (any({"Pickup&Clicks"})) return Click(name, rng);
    if (any({"Error"})) return Error(rng);
    if (any({"OpenChest"})) return Chest(name, rng);
    if (any({"DropGems"})) return Gems(rng);
    if (any({"DropVaseJar"})) return Vase(rng);
    if (any({"BreakingWoodBarrel"})) return Barrel(rng);
    if (any({"DropClothes", "DropLeather"})) return Cloth(name, rng);
    if (any({"Explosi", "Explosion", "Bakuretu", "DeathBomb", "Enbukourin"})) return Explosion(name, rng);
    if (any({"QuestComplete", "Leitmotiv"})) return Fanfare(name, rng);
    if (any({"SlidingWoodenDoor"})) return Door(rng);
    if (any({"Portal"})) return Portal(rng);
    if (any({"Wick"})) return Wick(rng);
    if (any({"LowMana"})) return LowMana(rng);
    // A name without a recipe still gets a file. The length is passed to printf because a
    // string_view need not end in a zero byte.
    std::fprintf(stderr, "fxsounds: no recipe for \"%.*s\"; a click stands in\n", static_cast<int>(name.size()),
                 name.data());
    return Click(name, rng);
}

// --- Music ------------------------------------------------------------------------------

struct Song {
    double bpm;
    int bars;
    bool loop;
    std::vector<int> chords;  // one root per bar, semitones above the key
    bool minor;
    double key;  // Hz of the key's root
    int drums;   // 0 none, 1 soft, 2 driving
    double leadGain;
};

// Twelve semitones double the frequency; 110 Hz at -5 is about 82.4.
double Semi(double base, int semis) { return base * std::pow(2.0, semis / 12.0); }

Buffer Music(std::string_view name) {
    Rng rng(Hash(name));
    Song s{};
    // These compare the whole name, unlike the sound effects. Any other name takes the last song
    // without a message.
    if (name == "04stageBGM") s = {112, 4, true, {0, -4, -2, -5}, true, 110, 2, 0.35};
    else if (name == "02 - short loop 2") s = {84, 4, true, {0, 3, -4, -2}, true, 146.83, 0, 0.3};
    else if (name == "MVR1_Group_019_a") s = {120, 2, false, {0, 5, 7, 0}, false, 196, 1, 0.45};
    else if (name == "Can't Stop Me (Looped)") s = {144, 4, true, {0, 0, -4, -2}, true, 123.47, 2, 0.4};
    else if (name == "06stage") s = {92, 4, true, {0, 1, -4, 1}, true, 103.83, 1, 0.3};
    else if (name == "03 - short loop 1") s = {96, 4, true, {0, 5, -3, 7}, false, 174.61, 0, 0.3};
    else s = {108, 2, false, {0, 5, 0, 7}, false, 220, 1, 0.45};
    // At 112 beats a minute a beat lasts 0.536 s, a bar 2.14 s and four bars 8.57 s.
    const double beat = 60.0 / s.bpm;
    const double bar = 4 * beat;
    const double len = s.bars * bar;
    // A piece that does not loop gets one more second for its closing chord.
    Buffer b(kMusicRate, len + (s.loop ? 0 : 1.0));
    const std::array<int, 7> scale =
        s.minor ? std::array<int, 7>{0, 2, 3, 5, 7, 8, 10} : std::array<int, 7>{0, 2, 4, 5, 7, 9, 11};
    const int third = s.minor ? 3 : 4;
    for (int bi = 0; bi < s.bars; ++bi) {
        // The remainder starts the chords again if a song has more bars than chords.
        const int root = s.chords[static_cast<size_t>(bi) % s.chords.size()];
        const double t0 = bi * bar;
        // Pad: the chord held over the bar.
        for (int semis : {root, root + third, root + 7})
            AddTone(b, t0, bar, Semi(s.key, semis), Semi(s.key, semis), 0.12, bar * 0.2, bar * 1.5,
                    [](double p) { return Tri(p) * 0.7 + Saw(p) * 0.3; });
        // Bass on every beat, octave on the off-beat.
        for (int q = 0; q < 4; ++q) {
            // Half the key frequency puts the bass an octave under the pad; 0.9 of a beat leaves a
            // small gap between the notes.
            AddTone(b, t0 + q * beat, beat * 0.9, Semi(s.key / 2, root), Semi(s.key / 2, root), 0.35, 0.005, beat * 0.4,
                    [](double p) { return Square(p) * 0.4 + Tri(p) * 0.6; });
            if (s.drums == 2)
                AddTone(b, t0 + (q + 0.5) * beat, beat * 0.4, Semi(s.key, root), Semi(s.key, root), 0.15, 0.005,
                        beat * 0.2, [](double p) { return Tri(p); });
        }
        // Lead: an arpeggio of the chord in eighths, a step of the scale now and then.
        for (int e = 0; e < 8; ++e) {
            // Drawn for all eight notes though just the fourth and eighth use it, so the draws per
            // bar do not depend on which notes take a scale step.
            const int degree = static_cast<int>(rng.Next() % 7);
            // The + 12 keeps the lead an octave above the pad. In a minor song with root -4 the
            // third note is -4 + 7 + 12 = 15 semitones above the key.
            const int semis = (e % 4 == 3)
                                  ? root + scale[static_cast<size_t>(degree)] + 12
                                  : root + std::array<int, 4>{0, third, 7, 12}[static_cast<size_t>(e % 4)] + 12;
            AddTone(b, t0 + e * beat / 2, beat * 0.45, Semi(s.key, semis), Semi(s.key, semis), s.leadGain, 0.004,
                    beat * 0.25, [](double p) { return Square(p) * 0.35 + Tri(p) * 0.65; });
        }
        // Drums: kick, snare and hats.
        if (s.drums > 0) {
            for (int q = 0; q < 4; ++q) {
                const double at = t0 + q * beat;
                // Soft drums kick on the first and third beat, driving drums on all four; the
                // snare answers on the second and fourth.
                if (q % 2 == 0 || s.drums == 2) AddThump(b, at, 130, 45, 0.7, 0.07);
                if (q % 2 == 1) AddNoise(b, rng, at, 0.15, 1800, 1200, 0.7, 0.5, 0.001, 0.05);
                // One hat a beat when soft, two when driving, the second on the off-beat.
                for (int h = 0; h < (s.drums == 2 ? 2 : 1); ++h)
                    AddNoise(b, rng, at + h * beat / 2, 0.04, 8000, 8000, 1.5, 0.15, 0.0005, 0.012);
            }
        }
    }
    if (!s.loop) {
        // A closing chord that rings out.
        for (int semis : {0, third, 7, 12})
            AddTone(b, len, 1.0, Semi(s.key, semis), Semi(s.key, semis), 0.25, 0.01, 0.5,
                    [](double p) { return Saw(p) * 0.5 + Tri(p) * 0.5; });
    } else {
        // Tails that ran past the end come round to the start, so the loop is seamless.
        const size_t n = static_cast<size_t>(len * b.rate);
        if (b.size() > n) {
            for (size_t i = n; i < b.size(); ++i) b.s[i - n] += b.s[i];
            b.s.resize(n);
        }
    }
    // Dulls the bright edges of the waves and hats, again before the peak is set.
    OnePole lp;
    for (double& v : b.s) v = lp.Low(v, 5000, b.rate);
    Normalise(b, 0.6);
    // Loops are left alone, since a fade would be heard as a dip at each repeat.
    if (!s.loop) FadeEdges(b, 0.005, 0.3);
    return b;
}

}  // namespace

// Returns 2 for wrong usage, 1 at the first file that cannot be written and 0 when all are done;
// files written before a failure stay.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fxsounds <assets folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // Folder errors do not throw and are not tested here; they show when the first file cannot be
    // written.
    std::error_code ec;
    std::filesystem::create_directories(root / "SE", ec);
    std::filesystem::create_directories(root / "BGM", ec);
    size_t bytes = 0;
    int written = 0;
    for (const char* name : AudioManeger::allSEName) {
        Buffer b = SoundEffect(name);
        // Loops keep their length; everything else ends where it falls silent.
        if (!Has(name, "Loop")) TrimTail(b, 0.002);
        const auto path = root / "SE" / engine::StrCat(name, ".wav");
        if (!WriteWav(path, b)) {
            std::fprintf(stderr, "fxsounds: cannot write %s\n", path.string().c_str());
            return 1;
        }
        // 60 is everything before the sample data: 8 bytes for the RIFF tag and its size, then the
        // 52 counted in WriteWav. The sum serves the closing message only.
        bytes += 60 + (b.size() / kSamplesPerBlock + 1) * kBlockAlign;
        ++written;
    }
    for (const char* name : AudioManeger::allBGMName) {
        const Buffer b = Music(name);
        const auto path = root / "BGM" / engine::StrCat(name, ".ogg");
        // The hash gives each song its own stream serial that stays the same from run to run.
        if (!WriteOgg(path, b, Hash(name))) {
            std::fprintf(stderr, "fxsounds: cannot write %s\n", path.string().c_str());
            return 1;
        }
        bytes += static_cast<size_t>(std::filesystem::file_size(path, ec));
        ++written;
    }
    std::printf("fxsounds: %d files, %zu KiB\n", written, bytes / 1024);
    return 0;
}
