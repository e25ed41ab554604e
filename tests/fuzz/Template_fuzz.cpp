// Object templates: the reader, then the objects it accepted built into a world
// of their own and run for a few frames. Templates it refers to come from the
// shipped assets; a reference to itself or round in a circle must end.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {
const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    s.Files("assets/Prefab", ".json");
    s.Files("assets/prefab", ".json");
    s.Files("tests/fixtures/sdl", ".json");
});
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    if (size > 64 * 1024) return -1;
    const std::string text = fuzz::Bytes(data, size);
    std::string error;
    engine::Template::ClearCache();
    engine::Resources::Get().ClearMemory();
    // Under its own path too, so it may name itself.
    engine::Resources::Get().AddMemory("Prefab/Fuzz", engine::Resources::Kind::Template, text);
    const auto tpl = engine::Template::Parse("Prefab/Fuzz", text, error);
    if (!tpl) {
        FUZZ_CHECK(error.find("Prefab/Fuzz") != std::string::npos, "an error that does not name the file: " + error);
        engine::Resources::Get().ClearMemory();
        return 0;
    }
    {
        engine::Engine engine;
        std::vector<std::string> errors;
        tpl->Instantiate(engine.world(), nullptr, &errors);
        for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
    }
    engine::Template::ClearCache();
    engine::Resources::Get().ClearMemory();
    return 0;
}
