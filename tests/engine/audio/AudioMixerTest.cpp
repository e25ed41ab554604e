/*
 * Checks the decibel arithmetic and group tree of the mixer, then the header reader that takes
 * length, sample rate and channel count from the raw bytes of a sound. The mixer tests set levels
 * through exposed parameter names and read the outcome as a gain on a group. The header tests
 * build WAV and Ogg bytes in memory, or load one fixture, and hand them straight to Parse, so no
 * engine or device has to run.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/audio/AudioClipHeader.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/resources/LogCapture.h"

namespace engine {
namespace {

// Gain is 10^(dB/20), so -20 dB gives 0.1 and 20 dB gives 10. The scale is cut off at the bottom:
// -80 dB gives 0 and not 0.0001, while -79.9 dB still gives 0.000101158.
TEST(AudioMixerTest, DecibelsToGainTable) {
    struct Case {
        float db;
        float gain;
    } cases[] = {
        {0.0f, 1.0f},   {-6.0206f, 0.5f}, {-20.0f, 0.1f},  {-40.0f, 0.01f},        {5.0f, 1.778279f},
        {20.0f, 10.0f}, {-80.0f, 0.0f},   {-120.0f, 0.0f}, {-79.9f, 0.000101158f},
    };
    for (const Case& c : cases) {
        // The tolerance grows with gains above 1, so the 20 dB row may be off by 1e-4 and the
        // quiet rows by 1e-5.
        EXPECT_NEAR(AudioMixer::DbToLinear(c.db), c.gain, 1e-5f * std::max(1.0f, c.gain)) << c.db << " dB";
        // Silent rows have no way back: -80 and -120 dB both become 0, so the level they came from
        // is lost.
        if (c.gain > 0) { EXPECT_NEAR(AudioMixer::LinearToDb(c.gain), c.db, 1e-3f) << c.gain; }
    }
    EXPECT_EQ(AudioMixer::DbToLinear(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(AudioMixer::LinearToDb(0.0f), AudioMixer::kMinDb);
    EXPECT_EQ(AudioMixer::LinearToDb(-1.0f), AudioMixer::kMinDb);
    // By the formula 1e-9 would be -180 dB; the result stops at the floor instead.
    EXPECT_EQ(AudioMixer::LinearToDb(1e-9f), AudioMixer::kMinDb);
}

TEST(AudioMixerTest, GroupGainsMultiplyDownTheChain) {
    AudioMixer m("Test");
    AudioMixerGroup& se = m.Group("SE");
    AudioMixerGroup& se2 = m.Group("SE2", "SE");
    // A group made without naming a parent hangs under the Master.
    EXPECT_EQ(se.parent(), &m.Master());
    EXPECT_EQ(se2.parent(), &se);
    // An existing group keeps its parent.
    EXPECT_EQ(&m.Group("SE2", "Master"), &se2);

    m.ExposeVolume("MasterVolume", "Master");
    m.ExposeVolume("SEVolume", "SE");
    m.ExposeVolume("SE2Volume", "SE2");
    EXPECT_TRUE(m.SetFloat("MasterVolume", -6.0206f));
    EXPECT_TRUE(m.SetFloat("SEVolume", -20.0f));
    // Master 0.5 times SE 0.1 times SE2, still at 0 dB and so 1, makes 0.05.
    EXPECT_NEAR(se2.EffectiveGain(), 0.05f, 1e-5f);
    EXPECT_NEAR(se.EffectiveGain(), 0.05f, 1e-5f);
    EXPECT_NEAR(m.Master().EffectiveGain(), 0.5f, 1e-5f);

    // Muting a parent silences its children without touching their own levels.
    se.mute = true;
    EXPECT_EQ(se2.EffectiveGain(), 0.0f);
    se.mute = false;
    EXPECT_TRUE(m.SetFloat("MasterVolume", -80.0f));
    EXPECT_EQ(se2.EffectiveGain(), 0.0f);

    // Levels are clamped to the mixer's range and read back as stored.
    float db = 0;
    // An out-of-range level is still accepted: the call returns true and stores the clamped value.
    EXPECT_TRUE(m.SetFloat("SE2Volume", -300.0f));
    ASSERT_TRUE(m.GetFloat("SE2Volume", db));
    EXPECT_EQ(db, AudioMixer::kMinDb);
    EXPECT_TRUE(m.SetFloat("SE2Volume", 5.0f));
    ASSERT_TRUE(m.GetFloat("SE2Volume", db));
    EXPECT_EQ(db, 5.0f);
    EXPECT_TRUE(m.ClearFloat("SE2Volume"));
    ASSERT_TRUE(m.GetFloat("SE2Volume", db));
    EXPECT_EQ(db, 0.0f);
}

TEST(AudioMixerTest, UnknownParameterIsRefusedAndLoggedOnce) {
    test::LogCapture log;
    AudioMixer m("Test");
    float db = 123;
    EXPECT_FALSE(m.SetFloat("BGMVolume", -10));
    EXPECT_FALSE(m.SetFloat("BGMVolume", -10));
    EXPECT_FALSE(m.GetFloat("BGMVolume", db));
    // A refused read leaves the caller's variable as it was.
    EXPECT_EQ(db, 123);
    EXPECT_EQ(log.Count("BGMVolume"), 1u);
}

// The cut-off file declares 22050 data bytes but holds 11025. At 22050 Hz and 2 bytes per sample
// that is 0.25 s, so the length must come from the bytes present and not from the declared size.
// The stereo row has an odd-sized LIST chunk, whose padding byte must be skipped to find the data.
TEST(AudioClipHeaderTest, WavLengthsAndBadHeaders) {
    struct Case {
        std::string bytes;
        bool ok;
        float length;
        int rate;
        int channels;
    } cases[] = {
        {test::MakeWav(1.0, 8000, 1), true, 1.0f, 8000, 1},
        {test::MakeWav(0.25, 44100, 2, true), true, 0.25f, 44100, 2},
        {test::MakeWav(0.5, 22050, 1).substr(0, 44 + 11025), true, 0.25f, 22050, 1},  // truncated data
        {std::string("RIFF\x04\0\0\0WAVE", 12), false, 0, 0, 0},
        {"RIFX0000WAVEfmt ", false, 0, 0, 0},
        {std::string("RIFF\0\0\0\0WAVEfmt \x02\0\0\0\x01\0", 22), false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto info = AudioClipHeader::Parse(c.bytes);
        ASSERT_EQ(info.has_value(), c.ok) << c.bytes.size();
        // A refused header has no value to look into.
        if (!c.ok) continue;
        EXPECT_NEAR(info->length, c.length, 1e-4f);
        EXPECT_EQ(info->frequency, c.rate);
        EXPECT_EQ(info->channels, c.channels);
    }
}

// A rate no device plays: 2^31 read as an int is negative.
TEST(AudioClipHeaderTest, SampleRatesOutsideWhatADevicePlaysAreRefused) {
    std::ifstream in(std::string(VORN_TEST_FIXTURES) + "/audio/min-wav-negative-frequency.wav", std::ios::binary);
    const std::string repro((std::istreambuf_iterator<char>(in)), {});
    // An unreadable fixture would give an empty string, which is refused too, but for another
    // reason.
    ASSERT_FALSE(repro.empty());
    const struct {
        std::string bytes;
        const char* problem;
    } cases[] = {
        {repro, "2147483648 Hz"},
        {test::MakeWav(0.01, 999, 1), "999 Hz"},
        {test::MakeWav(0.001, 384001, 1), "384001 Hz"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(AudioClipHeader::Parse(c.bytes, &problem).has_value());
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    // The limits themselves are accepted: 1000 and 384000 Hz pass where 999 and 384001 Hz fail.
    // The text stays empty on success.
    std::string problem;
    EXPECT_TRUE(AudioClipHeader::Parse(test::MakeWav(0.01, 1000, 1), &problem).has_value());
    EXPECT_TRUE(AudioClipHeader::Parse(test::MakeWav(0.001, 384000, 1), &problem).has_value());
    EXPECT_EQ(problem, "");
    EXPECT_FALSE(AudioClipHeader::Parse("not a sound", &problem).has_value());
    EXPECT_EQ(problem, "") << "another format is no header problem";
}

TEST(AudioClipHeaderTest, OggVorbisLengthFromLastGranule) {
    // Builds one Ogg page around one packet. The single size byte limits the packet to 254 bytes,
    // since 255 would mean that it continues in another segment.
    auto page = [](uint64_t granule, const std::string& packet) {
        std::string p = "OggS";
        p += '\0';
        p += '\0';
        for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xFF);
        // Serial number, page sequence and checksum are left zero, so these pages parse only while
        // the reader does not verify the checksum.
        p += std::string(12, '\0');
        p += '\x01';
        p += static_cast<char>(packet.size());
        return p + packet;
    };
    std::string id("\x01vorbis", 7);
    test::PutU32(id, 0);
    id += '\x02';
    test::PutU32(id, 48000);
    id += std::string(14, '\0');
    const std::string file = page(0, id) + page(0, "comments") + page(96000 * 3, "audio");
    auto info = AudioClipHeader::Parse(file);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->frequency, 48000);
    EXPECT_EQ(info->channels, 2);
    // The last granule position counts samples: 288000 / 48000 = 6 s.
    EXPECT_NEAR(info->length, 6.0f, 1e-4f);
    EXPECT_FALSE(AudioClipHeader::Parse(page(0, "not vorbis")).has_value());

    // A Vorbis rate of 0 is refused; Opus plays at 48 kHz whatever its input rate says.
    std::string zeroRate("\x01vorbis", 7);
    test::PutU32(zeroRate, 0);
    zeroRate += '\x02';
    test::PutU32(zeroRate, 0);
    zeroRate += std::string(14, '\0');
    std::string problem;
    EXPECT_FALSE(AudioClipHeader::Parse(page(0, zeroRate), &problem).has_value());
    EXPECT_NE(problem.find("Vorbis sample rate 0 Hz"), std::string::npos) << problem;
    std::string opus = "OpusHead";
    opus += '\x01';
    opus += '\x02';
    test::PutU16(opus, 312);
    test::PutU32(opus, 0);
    opus += std::string(3, '\0');
    const auto opusInfo = AudioClipHeader::Parse(page(0, opus) + page(48000 + 312, "audio"), &problem);
    ASSERT_TRUE(opusInfo.has_value()) << problem;
    EXPECT_EQ(opusInfo->frequency, 48000);
    // The 312 samples of pre-skip are taken off the last granule: (48312 - 312) / 48000 = 1 s.
    // Without that the length would be 1.0065 s, outside the tolerance.
    EXPECT_NEAR(opusInfo->length, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
