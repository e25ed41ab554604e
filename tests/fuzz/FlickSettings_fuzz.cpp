// The flick thresholds' reader on any bytes: it always answers usable thresholds
// (within its bounds) and names its resource in every problem it reports.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/player/FlickSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const FlickSettings s = FlickSettings::Parse(text, "settings/flick", &errors);
    if (!(s.minDistance > 0 && s.minDistance <= FlickSettings::kMaxDistance)) __builtin_trap();
    if (!(s.flickTime > 0 && s.flickTime <= FlickSettings::kMaxTime)) __builtin_trap();
    for (const std::string& e : errors)
        if (e.rfind("settings/flick: ", 0) != 0) __builtin_trap();
    return 0;
}
