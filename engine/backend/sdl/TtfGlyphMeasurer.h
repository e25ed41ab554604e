#pragma once
// Text layout with the real font's metrics: advances and line heights are
// read once at a reference size and scaled, so a layout does not depend on
// the size glyphs are later drawn at (a canvas scale only magnifies it).
#include <memory>
#include <unordered_map>

#include "engine/backend/sdl/TtfFonts.h"
#include "engine/ui/GlyphMeasurer.h"

namespace engine {

class TtfGlyphMeasurer : public GlyphMeasurer {
public:
    static constexpr int kReferencePixels = 64;

    explicit TtfGlyphMeasurer(std::shared_ptr<TtfFonts> fonts);

    float Advance(char32_t c, float fontSize, const std::string& font, bool bold) const override;
    float LineHeight(float fontSize, const std::string& font) const override;
    // Baseline below the top of a line, at `fontSize`.
    float Ascent(float fontSize) const;

private:
    std::shared_ptr<TtfFonts> fonts_;
    FixedGlyphMeasurer fallback_;
    float lineSkip_ = 0;  // at the reference size
    float ascent_ = 0;
    mutable std::unordered_map<uint64_t, float> advances_;  // at the reference size
};

}  // namespace engine
