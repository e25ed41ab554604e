#pragma once
// Rasterised glyphs in one GL texture (one byte of coverage per texel, read as
// white with that alpha), packed in shelves and kept until the texture is full;
// then it starts over, after the owner has drawn what already uses it.
#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/backend/sdl/TtfFonts.h"

namespace engine {

class GlyphAtlas {
public:
    static constexpr int kSize = 2048;

    struct Glyph {
        int width = 0, height = 0;             // texels; 0 for blank characters
        float left = 0;                        // from the pen position, pixels at the raster size
        float top = 0;                         // below the line's ascent, pixels at the raster size
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the glyph's top row
    };

    explicit GlyphAtlas(std::shared_ptr<TtfFonts> fonts);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of `c` at `pixels` per em in a TTF_STYLE_* combination.
    const Glyph& Get(char32_t c, int pixels, int style);
    // Ascent in pixels of the font at that size.
    int Ascent(int pixels, int style);
    GLuint texture() const { return texture_; }
    // Runs before the full texture is cleared, so pending draws can go out first.
    void SetBeforeReset(std::function<void()> hook) { beforeReset_ = std::move(hook); }
    size_t GlyphCount() const { return glyphs_.size(); }
    int resets() const { return resets_; }

private:
    void Clear();
    bool Place(int w, int h, int& x, int& y);

    std::shared_ptr<TtfFonts> fonts_;
    GLuint texture_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::function<void()> beforeReset_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    int resets_ = 0;
};

}  // namespace engine
