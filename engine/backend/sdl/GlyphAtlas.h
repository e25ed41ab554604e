#pragma once
// Rasterised glyphs in one GL texture (one byte of coverage per texel, read as
// white with that alpha), packed in shelves and kept until the texture is full.
// It starts at a quarter of its largest side (a HUD's glyphs fit in 256 KB) and, when full, starts over at twice
// the side until it is the largest; each start over comes after the owner has
// drawn what already uses it. Most screens never need the largest (4 MB).
#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/backend/sdl/TtfFonts.h"

namespace engine {

class GlyphAtlas {
public:
    static constexpr int kFirstSize = 512;
    static constexpr int kMaxSize = 2048;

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
    // A point of the atlas that reads full white: pictures without a texture are drawn
    // from it, so they and text share one texture and their quads go out in one draw.
    float WhiteU() const { return kWhiteCentre / static_cast<float>(size_); }
    float WhiteV() const { return kWhiteCentre / static_cast<float>(size_); }
    // Runs before the full texture is cleared, so pending draws can go out first.
    void SetBeforeReset(std::function<void()> hook) { beforeReset_ = std::move(hook); }
    size_t GlyphCount() const { return glyphs_.size(); }
    int size() const { return size_; }
    int resets() const { return resets_; }

private:
    // The block of full coverage in the top left corner, one texel in from the edges.
    static constexpr int kWhite = 4;
    static constexpr float kWhiteCentre = 1.0f + kWhite / 2.0f;

    // Starts over, empty but for the white block, at `side` texels a side.
    void Clear(int side);
    bool Place(int w, int h, int& x, int& y);

    std::shared_ptr<TtfFonts> fonts_;
    GLuint texture_ = 0;
    int size_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::function<void()> beforeReset_;
    // Glyphs go after the white block on its row.
    int penX_ = kWhite + 2, penY_ = 1, rowHeight_ = kWhite;
    int resets_ = 0;
};

}  // namespace engine
