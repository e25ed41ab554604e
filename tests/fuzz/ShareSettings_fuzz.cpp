// The share setting's reader on any bytes: the address it answers is a plain
// web address within its bound or nothing, and every problem names its resource.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/menus/home/ShareSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const ShareSettings s = ShareSettings::Parse(text, "settings/share", &errors);
    if (s.storeAddress.size() > ShareSettings::kMaxAddressLength) __builtin_trap();
    for (unsigned char c : s.storeAddress)
        if (c <= 0x20 || c >= 0x7f) __builtin_trap();
    for (const std::string& e : errors)
        if (e.rfind("settings/share: ", 0) != 0) __builtin_trap();
    return 0;
}
