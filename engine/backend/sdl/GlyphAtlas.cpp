/*
 * Hands out texture coordinates for characters. Get looks a glyph up by character, size and style;
 * on a miss it rasterises the character with SDL_ttf, trims it to its inked box, has Place reserve
 * a spot and uploads the coverage there. Place only moves a pen along shelves, so room comes back
 * all at once: when it refuses, Get calls Clear, which runs the owner's hook, drops the cached
 * glyphs and reallocates the texture. The texture name stays the same across a Clear, but
 * coordinates and Glyph references taken before it no longer hold.
 */
#include "engine/backend/sdl/GlyphAtlas.h"

#include <algorithm>
#include <vector>

namespace engine {

GlyphAtlas::GlyphAtlas(std::shared_ptr<TtfFonts> fonts) : fonts_(std::move(fonts)) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage as alpha over white, so text goes through the same shader as pictures.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    Clear(kFirstSize);
    // Clear counts itself as a reset; this first one is only set-up, so the count goes back to 0.
    resets_ = 0;
}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::Clear(int side) {
    if (beforeReset_) beforeReset_();  // pictures queued read the white block where it was
    glyphs_.clear();
    // The white block fills texels 1 to 4 and texel 5 stays empty as a border, so the first glyph
    // starts at 6.
    penX_ = kWhite + 2;
    penY_ = 1;
    rowHeight_ = kWhite;
    ++resets_;
    // Cleared, not only forgotten: text filtered between texels reads the empty border
    // around each glyph, which must not hold what an old glyph left there.
    size_ = side;
    std::vector<uint8_t> zero(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    for (int y = 1; y <= kWhite; ++y)
        for (int x = 1; x <= kWhite; ++x)
            zero[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)] = 255;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
}

// Puts the box at the pen, or opens a new shelf below the tallest glyph of the current one. After
// a Clear to 512, a 10 x 12 box lands at (6, 1), the pen moves to 17 and the next shelf starts at
// 1 + 12 + 1 = 14. On false, x and y are untouched.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    // One empty texel is needed on both sides, so a box this large would not fit even in an empty
    // atlas.
    if (w + 2 > size_ || h + 2 > size_) return false;
    if (penX_ + w + 1 > size_) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > size_) return false;
    x = penX_;
    y = penY_;
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

// Without a font the pixel size stands in, so the caller still gets a usable line height.
int GlyphAtlas::Ascent(int pixels, int style) {
    TTF_Font* f = fonts_ ? fonts_->Get(pixels, style) : nullptr;
    return f ? TTF_FontAscent(f) : pixels;
}

// The reference is good until the next Clear, which a later Get may cause; unordered_map keeps
// references valid when it merely grows.
const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t c, int pixels, int style) {
    pixels = std::clamp(pixels, TtfFonts::kMinPixels, TtfFonts::kMaxPixels);
    // The character takes bits 0 to 20, the size bits 21 to 31 and the style bits from 32, so
    // sizes must stay below 2048 to keep out of the style. U+0041 at 32 pixels in style 1 gives
    // 0x104000041.
    const uint64_t key =
        static_cast<uint64_t>(c) | (static_cast<uint64_t>(pixels) << 21) | (static_cast<uint64_t>(style & 0xFF) << 32);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    Glyph g;
    TTF_Font* f = fonts_ ? fonts_->Get(pixels, style) : nullptr;
    // Characters up to the space, the no-break space and the ideographic space have no ink: they
    // skip the rasteriser and are cached with width 0.
    const bool drawable = f && c > 0x20 && c <= 0x10FFFF && c != 0x3000 && c != 0xA0;
    SDL_Surface* s =
        drawable ? TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255}) : nullptr;
    // The loop below reads each pixel as one 32-bit value. If the conversion fails, s is null and
    // the glyph ends up blank.
    if (s && s->format->BytesPerPixel != 4) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = converted;
    }
    if (s && SDL_LockSurface(s) == 0) {
        const SDL_PixelFormat* fmt = s->format;
        std::vector<uint8_t> alpha(static_cast<size_t>(s->w) * static_cast<size_t>(s->h), 0);
        // The box starts inside out, so a picture without any ink fails the test after the loop
        // and takes no room.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                Uint32 px = 0;
                std::copy(row + x * 4, row + x * 4 + 4, reinterpret_cast<uint8_t*>(&px));
                const auto a = static_cast<uint8_t>((px & fmt->Amask) >> fmt->Ashift);
                alpha[static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x)] = a;
                if (a) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        SDL_UnlockSurface(s);
        if (x1 >= x0 && y1 >= y0) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            int ax = 0, ay = 0;
            bool placed = Place(w, h, ax, ay);
            // Full: start over, twice the side while it may grow.
            while (!placed && size_ < kMaxSize) {
                Clear(size_ * 2);
                placed = Place(w, h, ax, ay);
            }
            // Already at the largest side: wipe it once at the same side and try again.
            if (!placed) {
                Clear(size_);
                placed = Place(w, h, ax, ay);
            }
            if (!placed) {
                SDL_FreeSurface(s);
                return glyphs_.emplace(key, g).first->second;  // bigger than the whole atlas: drawn blank
            }
            std::vector<uint8_t> crop(static_cast<size_t>(w) * static_cast<size_t>(h));
            for (int y = 0; y < h; ++y)
                std::copy_n(alpha.begin() + static_cast<ptrdiff_t>((y0 + y) * s->w + x0), w,
                            crop.begin() + static_cast<ptrdiff_t>(y * w));
            glBindTexture(GL_TEXTURE_2D, texture_);
            // Crop rows are w bytes with no padding. With GL's default alignment of 4, rows of a 5
            // texel wide glyph would be read 8 bytes apart, past the end of the buffer.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, ax, ay, w, h, GL_RED, GL_UNSIGNED_BYTE, crop.data());
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance);
            // SDL_ttf shifts a glyph that reaches left of the pen into its picture.
            g.left = static_cast<float>(x0 + std::min(minx, 0));
            g.top = static_cast<float>(y0);
            g.width = w;
            g.height = h;
            // Taken only after placing, since a Clear above may have changed size_. A glyph 10
            // wide at ax 6 in a 512 atlas gets u0 = 6/512 and u1 = 16/512.
            const float k = 1.0f / static_cast<float>(size_);
            g.u0 = static_cast<float>(ax) * k;
            g.u1 = static_cast<float>(ax + w) * k;
            g.v0 = static_cast<float>(ay) * k;
            g.v1 = static_cast<float>(ay + h) * k;
        }
    }
    if (s) SDL_FreeSurface(s);
    // A failed rendering is cached here too, as a blank, so it is not tried again before the next
    // Clear.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
