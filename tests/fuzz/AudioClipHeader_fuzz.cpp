// Sound file headers (WAV, Ogg Vorbis and Opus): what a header reader accepts
// must be playable, with a sample rate a device plays, channels, and a finite
// length; the headless device then loads and plays the clip.
#include <cmath>
#include <string>

#include "engine/audio/AudioClipHeader.h"
#include "engine/audio/NullAudioDevice.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {
const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    s.Files("assets", ".wav");
    s.Files("assets", ".ogg");
    s.Files("tests/fixtures/audio", ".wav");
});
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    const std::string bytes = fuzz::Bytes(data, size);
    std::string problem;
    const auto info = engine::AudioClipHeader::Parse(bytes, &problem);
    if (info) {
        FUZZ_CHECK(problem.empty(), problem);
        FUZZ_CHECK(info->frequency >= static_cast<int>(engine::AudioClipHeader::kMinRate) &&
                       info->frequency <= static_cast<int>(engine::AudioClipHeader::kMaxRate),
                   "frequency " + std::to_string(info->frequency));
        FUZZ_CHECK(info->channels > 0, "channels " + std::to_string(info->channels));
        FUZZ_CHECK(std::isfinite(info->length) && info->length >= 0, "length " + std::to_string(info->length));
    }
    engine::NullAudioDevice device;
    engine::AudioDevice::ClipInfo loaded;
    const auto clip = device.LoadClip("fuzz", bytes, (size & 1) != 0, loaded);
    FUZZ_CHECK(std::isfinite(loaded.length) && loaded.length > 0, "a loaded clip without a length");
    engine::AudioDevice::VoiceSettings settings;
    settings.loop = (size & 2) != 0;
    const auto voice = device.PlayVoice(clip, settings, 0);
    for (int i = 0; i < 8; ++i) device.Update(0.25f);
    device.StopVoice(voice);
    device.UnloadClip(clip);
    return 0;
}
