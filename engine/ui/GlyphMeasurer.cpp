/*
 * Chooses the measurer that text layout asks for character widths and line heights, and supplies
 * the fixed fallback. Install swaps the shared measurer and raises a generation number, by which
 * cached layouts can tell they are stale.
 */
#include "engine/ui/GlyphMeasurer.h"

namespace engine {

namespace {
std::shared_ptr<const GlyphMeasurer>& Installed() {
    static std::shared_ptr<const GlyphMeasurer> m;
    return m;
}
uint64_t g_generation = 1;
}  // namespace

// The reference is to the installed object, so don't hold it across an Install, which may free it.
const GlyphMeasurer& GlyphMeasurer::Current() {
    static const FixedGlyphMeasurer fixed;
    const auto& m = Installed();
    return m ? *m : static_cast<const GlyphMeasurer&>(fixed);
}

void GlyphMeasurer::Install(std::shared_ptr<const GlyphMeasurer> m) {
    Installed() = std::move(m);
    ++g_generation;
}

uint64_t GlyphMeasurer::Generation() { return g_generation; }

// Bounds are inclusive. Half-width katakana, from 0xFF61, fall outside and count as narrow.
bool GlyphMeasurer::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Font name and bold are ignored. At size 20 a Latin letter advances 11 and a Han character 20.
float FixedGlyphMeasurer::Advance(char32_t c, float fontSize, const std::string&, bool) const {
    if (c < 0x20 || c == 0x200B || c == 0xFEFF) return 0;  // controls, zero-width space, BOM
    return fontSize * (IsWide(c) ? 1.0f : 0.55f);
}

float FixedGlyphMeasurer::LineHeight(float fontSize, const std::string&) const { return fontSize * 1.2f; }

}  // namespace engine
