/*
 * Measures text by scaling metrics taken at kReferencePixels, with fixed-width fallbacks when the
 * font gives none. Line metrics are read at construction, advances on first use.
 */
#include "engine/backend/sdl/TtfGlyphMeasurer.h"

namespace engine {

TtfGlyphMeasurer::TtfGlyphMeasurer(std::shared_ptr<TtfFonts> fonts) : fonts_(std::move(fonts)) {
    if (TTF_Font* f = fonts_ ? fonts_->Get(kReferencePixels) : nullptr) {
        lineSkip_ = static_cast<float>(TTF_FontLineSkip(f));
        ascent_ = static_cast<float>(TTF_FontAscent(f));
    }
}

// An advance of 40 at the reference 64 becomes 40 * 16 / 64 = 10 at font size 16. A zero, negative
// or NaN size gives 0.
float TtfGlyphMeasurer::Advance(char32_t c, float fontSize, const std::string& font, bool bold) const {
    if (!(fontSize > 0)) return 0;
    // A char32_t fills the low 32 bits, so bit 32 can mark bold without clashing: bold 'A' is
    // 0x100000041.
    const uint64_t key = static_cast<uint64_t>(c) | (bold ? (1ull << 32) : 0);
    auto it = advances_.find(key);
    if (it == advances_.end()) {
        // -1 marks "not measured", since 0 is a valid advance for combining marks.
        float adv = -1;
        TTF_Font* f = fonts_ ? fonts_->Get(kReferencePixels, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL) : nullptr;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (f && c <= 0x10FFFF &&
            TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0)
            adv = static_cast<float>(advance);
        // Without the font the fixed widths keep layouts sensible.
        if (adv < 0) adv = fallback_.Advance(c, static_cast<float>(kReferencePixels), font, bold);
        it = advances_.emplace(key, adv).first;
    }
    return it->second * fontSize / static_cast<float>(kReferencePixels);
}

// lineSkip_ stays 0 when the font did not open, which selects the fallback.
float TtfGlyphMeasurer::LineHeight(float fontSize, const std::string& font) const {
    if (lineSkip_ <= 0) return fallback_.LineHeight(fontSize, font);
    return lineSkip_ * fontSize / static_cast<float>(kReferencePixels);
}

float TtfGlyphMeasurer::Ascent(float fontSize) const {
    if (ascent_ <= 0) return fontSize * 0.9f;
    return ascent_ * fontSize / static_cast<float>(kReferencePixels);
}

}  // namespace engine
