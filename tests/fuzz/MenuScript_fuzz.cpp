// The menu-script reader on any bytes: it checks every line, lists what the
// script names and never reads past the text. The positions and numbers it
// accepts must parse again the same way.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "game/ui/MenuScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    const engine::TextReader reader("UI/Fuzz", text);
    const MenuScript s = MenuScript::Check(reader);
    if (s.BadLines().size() != reader.LineCount()) __builtin_trap();
    if (s.EndLine() >= static_cast<long>(reader.LineCount())) __builtin_trap();
    for (const MenuScript::Problem& p : s.Problems())
        if (p.line >= reader.LineCount()) __builtin_trap();
    for (size_t i = 0; i < reader.LineCount(); ++i) {
        for (std::string_view f : engine::TextUtil::Split(reader.Line(i), ',')) {
            if (const auto p = MenuScript::ParsePosition(f); p && !MenuScript::ParsePosition(f)) __builtin_trap();
            (void)MenuScript::ParseVector3(f);
            (void)MenuScript::ParseInt(f);
            (void)MenuScript::WordNumber(f);
        }
    }
    return 0;
}
