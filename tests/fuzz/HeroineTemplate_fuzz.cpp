// A heroine or weapon template on any bytes: it either fails to parse with a
// message, or the play check reports its problems, every one naming a resource,
// and never reads outside the template.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/player/HeroineTemplateCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEnabled(false);
        // Only what the bytes describe: no asset folder behind them.
        engine::Resources::Get().SetRoot("");
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto t = engine::Template::Parse("Prefab/Player/Fuzz", text, error);
    if (!t) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& problems : {HeroineTemplateCheck::Heroine(*t), HeroineTemplateCheck::Weapon(*t),
                                 HeroineTemplateCheck::Play(t.get(), t.get())})
        for (const std::string& p : problems)
            if (p.empty()) __builtin_trap();
    return 0;
}
