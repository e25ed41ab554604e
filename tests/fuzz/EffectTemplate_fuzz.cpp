// An effect template on any bytes, built the way the effect pool builds it: it
// either fails to parse with a message, or builds and registers as a pool entry
// of at most six particle systems whose emission reads nothing outside them.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/fx/EffectManeger.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {
const fuzz::Seeds kSeeds([](fuzz::Seeds& s) { s.Files("assets/Prefab/Effect", ".json"); });
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::BeginInput();
    static const bool once = [] {
        // Only what the bytes describe: no asset folder behind them.
        engine::Resources::Get().SetRoot("");
        return true;
    }();
    (void)once;
    const std::string text = fuzz::Bytes(data, size);
    engine::Engine engine;
    for (const std::string& p : EffectManeger::CheckEffectTemplate("Prefab/Effect/Fuzz", text, true))
        FUZZ_CHECK(!p.empty(), "a problem says what it is");
    std::string error;
    const auto t = engine::Template::Parse("Prefab/Effect/Fuzz", text, error);
    if (!t) return 0;
    auto* fx = engine.world().CreateGameObject("EffectManeger")->AddComponent<EffectManeger>();
    engine::GameObject* o = t->Instantiate(engine.world());
    fx->EffectObjectEntry(o);
    FUZZ_CHECK(fx->particleObjectBufferIndex <= 1, "one template is one entry");
    FUZZ_CHECK(fx->particleObjectBuffer[0].systemCount <= EffectManeger::kMaxSystems, "six systems at most");
    fx->EffectObjectSetNow(t->Name(), 1, 2, 3);
    fx->EffectObjectQueSet(t->Name(), {0, 0, 0});
    engine.Step(1.0f / 60);
    const EffectManeger::ParticleObject& entry = fx->particleObjectBuffer[0];
    for (int i = 0; i < entry.systemCount; ++i)
        if (const engine::ParticleSystem* ps = entry.particleComponents[static_cast<size_t>(i)].Get())
            FUZZ_CHECK(ps->particleCount() <= std::max(ps->maxParticles, 0), "a burst stays within its system");
    return 0;
}
