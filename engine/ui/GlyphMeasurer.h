#pragma once
// How wide characters are, for text layout. Headless runs use the fixed
// measurer (narrow characters 0.55 em, wide East Asian characters 1 em, lines
// 1.2 em), so layouts are the same on every machine; the windowed backend
// installs one that asks its font.
#include <memory>
#include <string>

namespace engine {

class GlyphMeasurer {
public:
    virtual ~GlyphMeasurer() = default;
    // Horizontal advance of one code point in pixels at `fontSize` (pixels per em).
    virtual float Advance(char32_t c, float fontSize, const std::string& font, bool bold) const = 0;
    // Distance between baselines of consecutive lines at spacing 1.
    virtual float LineHeight(float fontSize, const std::string& font) const = 0;

    // The measurer in use (the fixed one unless another was installed).
    static const GlyphMeasurer& Current();
    // Installs a measurer; null restores the fixed one. Cached layouts are redone.
    static void Install(std::shared_ptr<const GlyphMeasurer> m);
    static uint64_t Generation();

    // East Asian wide and full-width characters (CJK, kana, Hangul, full-width forms).
    static bool IsWide(char32_t c);
};

class FixedGlyphMeasurer : public GlyphMeasurer {
public:
    float Advance(char32_t c, float fontSize, const std::string& font, bool bold) const override;
    float LineHeight(float fontSize, const std::string& font) const override;
};

}  // namespace engine
