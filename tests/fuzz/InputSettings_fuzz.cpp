// The input binding table: whatever the file, the defaults stay whole (every
// name the game asks for exists once) and every parsed entry can be found.
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputSettings.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {
const fuzz::Seeds kSeeds([](fuzz::Seeds& s) { s.Files("assets/settings", ".json"); });
}  // namespace

// The parsed table is held against the built-in defaults, then walked entry by entry. Nothing here
// demands that the input parse: a rejected text must still yield a table that passes every check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    std::vector<std::string> errors;
    const engine::InputSettings s = engine::InputSettings::Parse(fuzz::Bytes(data, size), "fuzz/input", &errors);
    const engine::InputSettings defaults = engine::InputSettings::Defaults();
    // Looked up by name only, so the input may rebind a default but not make it disappear.
    for (const auto& a : defaults.axes) FUZZ_CHECK(s.FindAxis(a.name), "axis " + a.name + " lost");
    for (const auto& b : defaults.buttons) FUZZ_CHECK(s.FindButton(b.name), "button " + b.name + " lost");
    // One set serves both kinds. The prefix keeps an axis and a button of the same name apart, and
    // insert gives false on a repeat.
    std::set<std::string> names;
    for (const auto& a : s.axes) {
        FUZZ_CHECK(!a.name.empty(), "an axis without a name");
        FUZZ_CHECK(names.insert("axis:" + a.name).second, "axis " + a.name + " twice");
        // Compares addresses, not contents: the lookup must lead to this very entry.
        FUZZ_CHECK(s.FindAxis(a.name) == &a, "axis lookup");
    }
    for (const auto& b : s.buttons) {
        FUZZ_CHECK(!b.name.empty(), "a button without a name");
        FUZZ_CHECK(names.insert("button:" + b.name).second, "button " + b.name + " twice");
        for (int m : b.mouse) FUZZ_CHECK(m >= 0 && m <= 2, "mouse button " + std::to_string(m));
    }
    for (const std::string& e : errors)
        FUZZ_CHECK(e.find("fuzz/input") != std::string::npos, "error without source: " + e);
    return 0;
}
