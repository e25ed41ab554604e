// A sound file on any bytes, read the way the sound manager reads its clips: the
// header check never reads past the bytes and agrees with the header reader, and
// a clip of those bytes loads and plays (silently) on the headless device.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipHeader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/fx/AudioManeger.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {
const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    s.Files("assets/SE", ".wav");
    s.Files("assets/BGM", ".ogg");
});
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    static const bool once = [] {
        engine::Resources::Get().SetRoot("");
        return true;
    }();
    (void)once;
    const std::string bytes = fuzz::Bytes(data, size);
    const auto problem = AudioManeger::CheckClip(bytes);
    const auto info = engine::AudioClipHeader::Parse(bytes);
    FUZZ_CHECK(problem.has_value() == !info.has_value() || bytes.empty(), "the check and the reader agree");
    if (info) FUZZ_CHECK(info->length >= 0, "a length is not negative");
    engine::Engine engine;
    engine::Resources::Get().AddMemory("SE/Fuzz", engine::Resources::Kind::Audio, bytes);
    auto* source = engine.world().CreateGameObject("Source")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Load("SE/Fuzz");
    source->Play();
    engine.Step(1.0f / 60);
    engine::Resources::Get().ClearMemory();
    return 0;
}
