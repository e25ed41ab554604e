// SDL_mixer behind the engine's audio device, on SDL's dummy output so it runs
// anywhere: clip lengths from their headers, samples decoded on first play,
// unusable data refused, voices that start, pause, stop and end with their clip.
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using engine::AudioDevice;
using engine::SdlAudioDevice;

// A mono 16-bit WAV of `seconds` of a quiet square wave.
std::string Wav(double seconds, int rate = 22050, uint16_t format = 1) {
    // Half a second at 22050 Hz gives 11025 frames, and at two bytes a frame the sample data is
    // 22050 bytes long.
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string data(frames * 2, '\0');
    for (uint32_t i = 0; i < frames; ++i) {
        // The sign flips every 50 frames, so one full wave takes 100 frames, about 220 Hz at the
        // default rate.
        const int16_t v = (i / 50) % 2 ? 2000 : -2000;
        std::memcpy(&data[i * 2], &v, 2);
    }
    // The numbers are copied as they lie in memory, which on a little-endian machine is the byte
    // order WAV uses.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The 36 counts what follows the RIFF size field besides the samples: 4 bytes for "WAVE", 24
    // for the format chunk and 8 for the data chunk's header. The byte rate is rate times 2
    // because one mono 16-bit frame takes two bytes, and it must agree with the block size after
    // it.
    return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(format) + u16(1) +
           u32(static_cast<uint32_t>(rate)) + u32(static_cast<uint32_t>(rate) * 2) + u16(2) + u16(16) + "data" +
           u32(static_cast<uint32_t>(data.size())) + data;
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before Open, since SDL looks at this variable when it starts its audio; the
        // 1 replaces a value already set in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        device = SdlAudioDevice::Open(&why);
        // Skipping here keeps the test body from running with a null device, but TearDown still
        // runs, where resetting an empty pointer does nothing.
        if (!device) GTEST_SKIP() << "no audio output, even the dummy one: " << why;
    }
    void TearDown() override {
        // The device goes first so that its destructor runs while SDL is still up.
        device.reset();
        SDL_Quit();
    }
    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, ClipsKnowTheirLengthAndBadDataIsRefused) {
    const std::string wav = Wav(0.5);
    AudioDevice::ClipInfo info;
    const auto clip = device->LoadClip("half", wav, false, info);
    ASSERT_NE(clip, 0u);
    EXPECT_NEAR(info.length, 0.5, 0.01);
    EXPECT_EQ(info.frequency, 22050) << "the file's own format, from its header";

    AudioDevice::ClipInfo bad;
    // Handle 0 means failure for clips and voices alike, which is why the tests compare against it
    // before using a handle.
    EXPECT_EQ(device->LoadClip("noise", "not a sound at all", false, bad), 0u);
    EXPECT_EQ(device->LoadClip("empty", "", false, bad), 0u);
    EXPECT_EQ(device->PlayVoice(12345, {}, 0), 0u) << "an unknown clip plays nothing";
}

TEST_F(SdlAudioDeviceTest, ClipsAreDecodedOnTheirFirstPlayAndKept) {
    const std::string wav = Wav(1.0);
    AudioDevice::ClipInfo info;
    const auto clip = device->LoadClip("second", wav, false, info);
    ASSERT_NE(clip, 0u);
    EXPECT_FALSE(device->ClipDecoded(clip)) << "loading reads the header only";
    EXPECT_NEAR(info.length, 1.0, 0.01);
    const auto first = device->PlayVoice(clip, {}, 0);
    ASSERT_NE(first, 0u);
    // No Update comes between the play and this check, so decoding has to happen inside PlayVoice
    // itself.
    EXPECT_TRUE(device->ClipDecoded(clip));
    device->StopVoice(first);
    EXPECT_TRUE(device->ClipDecoded(clip)) << "kept for the next play";
    EXPECT_NE(device->PlayVoice(clip, {}, 0.5), 0u);

    const std::string music = Wav(1.0);
    // The true marks the clip as streamed music; it is started through PlayMusic and has no voice
    // handle to stop.
    const auto stream = device->LoadClip("music", music, true, info);
    ASSERT_NE(stream, 0u);
    EXPECT_FALSE(device->ClipDecoded(stream)) << "music opens its stream when it first plays";
    EXPECT_TRUE(device->PlayMusic(stream, {}, 0));
    EXPECT_TRUE(device->ClipDecoded(stream));
    device->StopMusic();
}

TEST_F(SdlAudioDeviceTest, AClipWhoseSamplesCannotBeDecodedPlaysNothing) {
    // A header that reads well over a sample format no decoder knows.
    const std::string odd = Wav(0.5, 22050, 0x7777);
    AudioDevice::ClipInfo info;
    const auto clip = device->LoadClip("odd", odd, false, info);
    // Loading succeeds because the header alone gives a length, so a nonzero clip handle does not
    // promise that the clip can play. Callers must check the voice handle too.
    ASSERT_NE(clip, 0u);
    EXPECT_EQ(device->PlayVoice(clip, {}, 0), 0u);
    EXPECT_EQ(device->PlayVoice(clip, {}, 0), 0u) << "and it is not tried again";
    EXPECT_FALSE(device->ClipDecoded(clip));
    device->UnloadClip(clip);
}

TEST_F(SdlAudioDeviceTest, VoicesStartPauseAndStop) {
    const std::string wav = Wav(2.0);
    AudioDevice::ClipInfo info;
    const auto clip = device->LoadClip("long", wav, false, info);
    ASSERT_NE(clip, 0u);
    AudioDevice::VoiceSettings s;
    s.volume = 0.5f;
    s.pan = -1;
    const auto voice = device->PlayVoice(clip, s, 0.5);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(device->VoiceActive(voice));
    EXPECT_DOUBLE_EQ(device->VoiceTime(voice), 0.5) << "started from its start time";
    device->PauseVoice(voice);
    // Voice time moves by the seconds passed to Update, not by real time. It starts at 0.5, stays
    // there through this paused quarter second, and reaches 0.75 after the same step once resumed.
    device->Update(0.25f);
    EXPECT_TRUE(device->VoiceActive(voice)) << "a paused voice is still playing";
    EXPECT_DOUBLE_EQ(device->VoiceTime(voice), 0.5) << "and its time stands";
    device->ResumeVoice(voice);
    device->Update(0.25f);
    EXPECT_DOUBLE_EQ(device->VoiceTime(voice), 0.75);
    device->StopVoice(voice);
    EXPECT_FALSE(device->VoiceActive(voice));
    // The clip lasts 2 seconds, so a start at 5 is refused with handle 0.
    EXPECT_EQ(device->PlayVoice(clip, s, 5.0), 0u) << "a start past the end has nothing to play";
}

TEST_F(SdlAudioDeviceTest, UnloadingAClipStopsItsVoices) {
    const std::string wav = Wav(2.0);
    AudioDevice::ClipInfo info;
    const auto clip = device->LoadClip("long", wav, false, info);
    AudioDevice::VoiceSettings loop;
    loop.loop = true;
    // One voice loops and the other starts halfway through, and no Update runs before the unload,
    // so neither can have reached its end by itself; only UnloadClip can explain both going
    // inactive.
    const auto a = device->PlayVoice(clip, loop, 0);
    const auto b = device->PlayVoice(clip, {}, 1.0);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    // The whole device is paused across the unload, so the voices must be dropped even while no
    // sound is moving.
    device->SetPaused(true);
    EXPECT_TRUE(device->IsPaused());
    device->UnloadClip(clip);
    EXPECT_FALSE(device->VoiceActive(a));
    EXPECT_FALSE(device->VoiceActive(b));
    device->SetPaused(false);
}

}  // namespace
