// fxsprites <assets folder> [font file]: draws the sprites and effect textures
// the effect manager uses, into <assets>/Sprite and <assets>/Texture as PNG
// files, with a "<name>@sprites.json" sheet list where one picture holds several
// sprites. Digits and the large-number unit words of the five languages are
// rendered with the game's font (VORN_FONT, or WQY MicroHei); the rest are
// shapes drawn here. The output is committed, so a build never needs this tool.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/StrCat.h"
#include "game/ui/MultipleDigits.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
namespace fs = std::filesystem;

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// An RGBA picture, row 0 at the top; drawing blends over what is there.
class Canvas {
public:
    // A new canvas is fully transparent, since a default Rgba is all zeros. Both sizes must be
    // non-negative, as their product becomes the element count.
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h)) {}
    int w() const { return w_; }
    int h() const { return h_; }
    // Neither form of At checks its range, so the caller must keep x and y inside the canvas;
    // Blend does that test itself, which lets Paste and Shade draw past an edge.
    Rgba& At(int x, int y) { return px_[static_cast<size_t>(y * w_ + x)]; }
    const Rgba& At(int x, int y) const { return px_[static_cast<size_t>(y * w_ + x)]; }
    // Straight-alpha "over" blending: the colour already there counts by its own alpha times what
    // the new one lets through, and the sum is divided by the resulting alpha so that stored
    // colours stay unmultiplied. White at coverage 0.5 over opaque black gives 0.5 grey with alpha
    // 1; over a clear pixel it gives pure white with alpha 0.5.
    void Blend(int x, int y, Rgba c, double coverage) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        const double a = std::clamp(c.a * coverage, 0.0, 1.0);
        if (a <= 0) return;
        Rgba& d = At(x, y);
        const double out = a + d.a * (1 - a);
        if (out <= 0) return;
        d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
        d.a = out;
    }
    // Every pixel whose centre gives a coverage through `f(x, y)` (pixel units).
    void Shade(const std::function<std::pair<Rgba, double>(double, double)>& f) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // Adding 0.5 samples at the pixel's centre, which keeps shapes symmetric: on a 64
                // pixel canvas the samples run from 0.5 to 63.5 around the middle at 32.
                const auto [c, cov] = f(x + 0.5, y + 0.5);
                Blend(x, y, c, cov);
            }
    }
    void Paste(const Canvas& src, int ox, int oy) {
        for (int y = 0; y < src.h(); ++y)
            for (int x = 0; x < src.w(); ++x) {
                const Rgba& s = src.At(x, y);
                // The source alpha goes in as coverage and the colour's own alpha is set to 1.
                // Passing s as it is would multiply its alpha in twice and thin the soft edges.
                Blend(ox + x, oy + y, {s.r, s.g, s.b, 1}, s.a);
            }
    }

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// Smoothstep from 0 at edge0 to 1 at edge1. The edges may be given in falling order to get a
// fade-out: Smooth(1.0, 0.8, x) is 1 up to 0.8, 0.5 at 0.9 and 0 from 1.0 on. They must differ,
// because their difference is the divisor.
double Smooth(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
// Coverage of a shape from its signed distance (negative inside), anti-aliased over a pixel.
double Cover(double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); }

bool WritePng(const fs::path& path, const Canvas& c) {
    // Opening for write does not create folders, so the target folder has to exist before this is
    // called; main and the drawing functions make them first.
    FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error in any later call by jumping back to this setjmp, which then returns
    // non-zero, so a single cleanup serves both failed creation and failed writing. The null tests
    // must come first, because png_jmpbuf needs a valid png.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(c.w()), static_cast<png_uint_32>(c.h()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Level 9 trades time for the smallest file; the compression is lossless, so the pixels are
    // the same at any level.
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // One row buffer is reused for the whole picture, at four bytes (R, G, B, A) per pixel to
    // match the 8-bit RGBA header.
    std::vector<png_byte> row(static_cast<size_t>(c.w() * 4));
    for (int y = 0; y < c.h(); ++y) {
        for (int x = 0; x < c.w(); ++x) {
            const Rgba& p = c.At(x, y);
            // Maps 0..1 to a byte with rounding, so 0.5 becomes 128. The clamp comes first because
            // a value outside the range would wrap when cast to a byte.
            auto q = [](double v) { return static_cast<png_byte>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
            // Fully clear pixels carry no colour, so the file packs well.
            const bool clear = q(p.a) == 0;
            row[static_cast<size_t>(x * 4 + 0)] = clear ? 0 : q(p.r);
            row[static_cast<size_t>(x * 4 + 1)] = clear ? 0 : q(p.g);
            row[static_cast<size_t>(x * 4 + 2)] = clear ? 0 : q(p.b);
            row[static_cast<size_t>(x * 4 + 3)] = q(p.a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

// One sprite of a sheet, its rect in pixels from the picture's top left.
struct Piece {
    std::string name;
    // Here y counts down from the top, as on the Canvas; WriteSheet turns it over when it writes
    // the list.
    int x, y, w, h;
    // The pivot is a fraction of the rect, by default its centre. It is written out unchanged.
    double pivotX = 0.5, pivotY = 0.5;
};

// Writes the picture first and the list only if that worked. `base` is the path without an
// extension, since both endings are added to it. Names go into the JSON without escaping, so they
// must hold no quotes, backslashes or control characters.
bool WriteSheet(const fs::path& base, const Canvas& c, const std::vector<Piece>& pieces) {
    if (!WritePng(engine::StrCat(base.string(), ".png"), c)) return false;
    std::ofstream j(engine::StrCat(base.string(), "@sprites.json"), std::ios::trunc);
    j << "{\"sprites\": [\n";
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The rect's y is measured to its bottom edge: a 16 pixel high piece at the top of a 512
        // pixel picture is written with y = 512 - 0 - 16 = 496, and the lowest one, at y 496, with
        // 0.
        const Piece& p = pieces[i];
        // Sheets count rects from the bottom left.
        j << "  {\"name\": \"" << p.name << "\", \"rect\": [" << p.x << ", " << (c.h() - p.y - p.h) << ", " << p.w
          << ", " << p.h << "], \"pivot\": [" << p.pivotX << ", " << p.pivotY << "]}"
          << (i + 1 < pieces.size() ? ",\n" : "\n");
    }
    j << "]}\n";
    // A failed open or a failed write above leaves the stream in an error state, which turns into
    // false here.
    return static_cast<bool>(j);
}

// --- Text through the font ----------------------------------------------------------

class Font {
public:
    explicit Font(const std::string& path) {
        // If the library cannot start, ok_ stays false and both handles stay null, so the
        // destructor has nothing to release.
        if (FT_Init_FreeType(&lib_) != 0) return;
        // Index 0 picks the first face, which matters for a .ttc collection that holds several.
        ok_ = FT_New_Face(lib_, path.c_str(), 0, &face_) == 0;
    }
    // The face belongs to the library, so it is released first. This object owns both handles,
    // which is why the drawing functions take it by reference.
    ~Font() {
        if (face_) FT_Done_Face(face_);
        if (lib_) FT_Done_FreeType(lib_);
    }
    // Must be true before Render is called, because Render uses the face without testing it; main
    // checks this once, before any text is drawn.
    bool ok() const { return ok_; }

    // The text as coverage (0..1), `pixels` per em, with `pad` pixels around it.
    std::vector<double> Render(const std::u32string& text, int pixels, int pad, int& w, int& h) {
        // Works in two passes: the first adds up the advances to size the buffer, the second draws
        // each glyph at its pen position. The zero width tells FreeType to use the same size as
        // the height.
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
        // FreeType gives these metrics in 1/64 pixel, so the shift by 6 yields whole pixels. The
        // descender is negative below the baseline, hence the sign change: -640 becomes 10 pixels
        // of descent.
        const int ascent = static_cast<int>(face_->size->metrics.ascender >> 6);
        const int descent = static_cast<int>(-(face_->size->metrics.descender >> 6));
        int pen = 0;
        for (char32_t ch : text) {
            // A character that fails to load adds no width here and is skipped in the drawing pass
            // too, so the remaining glyphs stay packed together.
            if (FT_Load_Char(face_, ch, FT_LOAD_DEFAULT) == 0) pen += static_cast<int>(face_->glyph->advance.x >> 6);
        }
        w = pen + 2 * pad;
        h = ascent + descent + 2 * pad;
        std::vector<double> cov(static_cast<size_t>(w * h), 0.0);
        pen = pad;
        for (char32_t ch : text) {
            if (FT_Load_Char(face_, ch, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face_->glyph;
            for (unsigned row = 0; row < g->bitmap.rows; ++row)
                for (unsigned col = 0; col < g->bitmap.width; ++col) {
                    const int x = pen + g->bitmap_left + static_cast<int>(col);
                    // The baseline lies at pad + ascent, and bitmap_top is the height of the
                    // glyph's top row above it. With pad 5, ascent 50 and bitmap_top 40, the first
                    // row lands on y = 15.
                    const int y = pad + ascent - g->bitmap_top + static_cast<int>(row);
                    // A glyph may reach beyond its advance or the font's stated ascent; whatever
                    // falls outside the buffer is dropped.
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    // Rows are stepped by pitch rather than width, since FreeType may pad them.
                    // The rendered bitmap holds one grey byte per pixel.
                    const double v = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col] / 255.0;
                    double& d = cov[static_cast<size_t>(y * w + x)];
                    // Taking the greater value keeps a glyph whose box overlaps its neighbour from
                    // wiping out pixels already drawn, and keeps the coverage at 1 or below.
                    d = std::max(d, v);
                }
            pen += static_cast<int>(g->advance.x >> 6);
        }
        return cov;
    }

private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
    bool ok_ = false;
};

// Decodes UTF-8 into code points: the lead byte gives the length and the first bits, and each
// following byte adds six more. E4 B8 87 starts as 4, becomes 0x138 and ends as 0x4E07. Input is
// not validated: a sequence cut off by the end of the string yields the bits read so far.
std::u32string Utf32(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int n = 1;
        if (c >= 0xF0) {
            cp = c & 0x07;
            n = 4;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            n = 3;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            n = 2;
        }
        for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

// Text in a fill colour over a dark outline of `outline` pixels, fitted into w × h.
Canvas Label(Font& font, const std::string& text, int pixels, int outline, Rgba fill, Rgba edge, int fitW, int fitH,
             bool left = false) {
    int w = 0, h = 0;
    // The padding of outline + 1 leaves room for the outline to spread past the glyphs. It also
    // keeps w and h above zero for an empty text, so the divisions for the scale below hold.
    std::vector<double> cov = font.Render(Utf32(text), pixels, outline + 1, w, h);
    Canvas glyphs(w, h);
    // The outline: coverage spread over a disc of `outline` pixels.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double m = 0;
            for (int dy = -outline; dy <= outline; ++dy)
                for (int dx = -outline; dx <= outline; ++dx) {
                    // The extra 1 rounds the disc: with outline 4 the limit is 17, so offsets such
                    // as (4, 1) count too, where a limit of 16 would leave a single pixel tip on
                    // each side.
                    if (dx * dx + dy * dy > outline * outline + 1) continue;
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    // The strongest coverage within reach wins, which widens the glyph by the disc
                    // and keeps its anti-aliased edge.
                    m = std::max(m, cov[static_cast<size_t>(sy * w + sx)]);
                }
            // The edge colour goes down first, under the letter as well, and the fill covers it;
            // the soft border of the fill therefore blends into the outline and not into the
            // background.
            glyphs.Blend(x, y, edge, m);
            glyphs.Blend(x, y, fill, cov[static_cast<size_t>(y * w + x)]);
        }
    // Scaled down (never up) to fit, centred.
    const double s = std::min({1.0, static_cast<double>(fitW) / w, static_cast<double>(fitH) / h});
    Canvas out(fitW, fitH);
    // `left` changes the horizontal placement only; the text is still centred vertically.
    const double ox = left ? 0.0 : (fitW - w * s) / 2, oy = (fitH - h * s) / 2;
    for (int y = 0; y < fitH; ++y)
        for (int x = 0; x < fitW; ++x) {
            // Box filter over the source pixels this one covers.
            const double x0 = (x - ox) / s, x1 = (x + 1 - ox) / s, y0 = (y - oy) / s, y1 = (y + 1 - oy) / s;
            Rgba acc;
            double n = 0;
            // Touched source pixels count whole, not by the part covered. At scale 0.5 with no
            // offset, output pixel 3 averages source pixels 6 and 7; at scale 1 with a whole
            // offset each pixel is copied as it is.
            for (int sy = static_cast<int>(std::floor(y0)); sy < static_cast<int>(std::ceil(y1)); ++sy)
                for (int sx = static_cast<int>(std::floor(x0)); sx < static_cast<int>(std::ceil(x1)); ++sx) {
                    // Pixels outside the source are counted before they are skipped, so they act
                    // as transparent ones and lower the alpha along the border.
                    ++n;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    const Rgba& p = glyphs.At(sx, sy);
                    // Colours are summed weighted by alpha and divided back at the end. Without
                    // that, clear pixels, which are stored as black, would darken the letters'
                    // edges.
                    acc.r += p.r * p.a;
                    acc.g += p.g * p.a;
                    acc.b += p.b * p.a;
                    acc.a += p.a;
                }
            if (n <= 0 || acc.a <= 0) continue;
            out.At(x, y) = {acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a / n};
        }
    return out;
}

// --- The pictures -------------------------------------------------------------------------

// 32 HP gauges, full (0) to empty (31): a dark frame, the fill shading from green to red.
bool HpGauges(const fs::path& root) {
    constexpr int kW = 100, kH = 16, kCount = 32;
    Canvas c(kW, kH * kCount);
    std::vector<Piece> pieces;
    for (int i = 0; i < kCount; ++i) {
        // Dividing by 31, not 32, makes the last gauge exactly 0: gauge 0 has ratio 1, gauge 15
        // about 0.52 and gauge 31 has 0.
        const double ratio = 1.0 - i / 31.0;
        const int top = i * kH;
        // Above half, red rises as the ratio falls; from half down, green drops instead. Ratio 1
        // gives red 0.4 and green 0.85, ratio 0.5 gives 0.95 and 0.75, and ratio 0 leaves green at
        // 0.2.
        const Rgba fill = ratio > 0.5 ? Rgba{1.6 - 1.2 * ratio, 0.85, 0.25, 1} : Rgba{0.95, 0.2 + 1.1 * ratio, 0.15, 1};
        c.Shade([&](double x, double y) -> std::pair<Rgba, double> {
            const double ly = y - top;
            // Shade visits the whole sheet for each gauge, so zero coverage outside this gauge's
            // strip leaves the others untouched.
            if (ly < 0 || ly >= kH) return {{}, 0};
            const bool frame = x < 2 || x > kW - 2 || ly < 2 || ly > kH - 2;
            if (frame) return {{0.08, 0.06, 0.1, 1}, 1};
            // The fill runs inside the 2 pixel frame, from x = 2 to at most 98. At ratio 0 it ends
            // at 2, and as the first inner pixel centre is 2.5, nothing is filled.
            const double fillEnd = 2 + (kW - 4) * ratio;
            if (x < fillEnd) {
                // The upper 45 percent is brightened and the rest dimmed, for a glossy bar.
                // Brightening can push a channel past 1, hence the limits below.
                const double shine = ly < kH * 0.45 ? 1.15 : 0.9;
                return {
                    {std::min(1.0, fill.r * shine), std::min(1.0, fill.g * shine), std::min(1.0, fill.b * shine), 1},
                    1};
            }
            return {{0.2, 0.12, 0.14, 0.85}, 1};
        });
        pieces.push_back({engine::StrCat("enemyHP_", std::to_string(i)), 0, top, kW, kH});
    }
    return WriteSheet(root / "Sprite" / "enemyHP", c, pieces);
}

bool Digits(const fs::path& root, Font& font, int cellW, int cellH, int pixels, const std::string& name) {
    Canvas c(cellW * 10, cellH);
    std::vector<Piece> pieces;
    for (int d = 0; d < 10; ++d) {
        // The outline grows with the type size: 60 pixels gives 4 and 120 gives 8. Label has
        // already fitted the digit with its outline into the cell, so the paste cannot spill into
        // the next digit.
        const Canvas glyph = Label(font, std::to_string(d), pixels, std::max(2, pixels / 14), {1, 1, 1, 1},
                                   {0.12, 0.05, 0.02, 1}, cellW, cellH);
        c.Paste(glyph, d * cellW, 0);
        pieces.push_back({engine::StrCat(name, "_", std::to_string(d)), d * cellW, 0, cellW, cellH});
    }
    return WriteSheet(root / "Sprite" / name, c, pieces);
}

// Language × 9 words, each language's word 0 blank, in the number widget's own table.
bool UnitWords(const fs::path& root, Font& font) {
    constexpr int kCellW = 176, kCellH = 48;
    const int count = MultipleDigits::kLanguages * 9;
    Canvas c(kCellW * 9, kCellH * MultipleDigits::kLanguages);
    std::vector<Piece> pieces;
    for (int i = 0; i < count; ++i) {
        // Row by language, column by word: i = 20 is language 2, word 2. The sprite name carries
        // the same two numbers.
        const int lang = i / 9, word = i % 9;
        const int x = word * kCellW, y = lang * kCellH;
        const std::string& text = MultipleDigits::baseUnitString[static_cast<size_t>(lang)][static_cast<size_t>(word)];
        // A blank word draws nothing but still gets its piece below, so the list holds a sprite
        // for every language and word pair.
        if (!text.empty()) {
            const Canvas label =
                Label(font, text, 40, 3, {1, 0.92, 0.55, 1}, {0.15, 0.05, 0.02, 1}, kCellW, kCellH, true);
            c.Paste(label, x, y);
        }
        // Words sit left on their pivot, right after the digits they follow.
        pieces.push_back(
            {engine::StrCat("unit_", std::to_string(lang), "_", std::to_string(word)), x, y, kCellW, kCellH, 0.0, 0.5});
    }
    return WriteSheet(root / "Sprite" / "DamageUnitWords", c, pieces);
}

// The five attack attributes: hit, blow, knock-back, stun, drain.
bool AttributeIcons(const fs::path& root) {
    constexpr int kS = 64;
    Canvas c(kS * 5, kS);
    std::vector<Piece> pieces;
    const Rgba dark{0.1, 0.05, 0.05, 1};
    // The radius swings between r0 at the points and r1 in the notches as the angle turns, with
    // the first point to the right. For 8 points, 28 and 13, the outline is 28 pixels out at 0
    // degrees and 13 at 22.5. The result has the sign of a distance but is measured along the ray,
    // so slanted edges are a little softer or harder than Cover assumes.
    auto star = [](double x, double y, double cx, double cy, int points, double r0, double r1) {
        const double a = std::atan2(y - cy, x - cx), d = std::hypot(x - cx, y - cy);
        const double k = 0.5 + 0.5 * std::cos(a * points);
        return d - (r1 + (r0 - r1) * k);
    };
    for (int i = 0; i < 5; ++i) {
        const double ox = i * kS, cx = ox + kS / 2.0, cy = kS / 2.0;
        c.Shade([&](double x, double y) -> std::pair<Rgba, double> {
            // Limits the shape to its own cell; the rim of a large shape would otherwise reach
            // into its neighbour.
            if (x < ox || x >= ox + kS) return {{}, 0};
            double d = 1e9;
            Rgba col;
            switch (i) {
                case 0:  // hit: an orange starburst
                    d = star(x, y, cx, cy, 8, 28, 13);
                    col = {1, 0.62, 0.12, 1};
                    break;
                case 1: {  // blow: a red fist-like wedge flying right
                    const double ax = x - ox - 10, ay = y - cy;
                    // The maximum of several distances is their intersection: a left side at 10
                    // pixels, a right side at 54, and a half height that narrows from 22 to 6.6
                    // between them.
                    d = std::max({-ax, ax - 44, std::fabs(ay) - (22 - ax * 0.35)});
                    col = {0.92, 0.18, 0.15, 1};
                    break;
                }
                case 2: {  // knock-back: two blue chevrons
                    auto chevron = [&](double shift) {
                        const double ax = x - ox - shift, ay = std::fabs(y - cy);
                        // The centre line bends back by 0.8 pixel for each pixel away from the
                        // middle, with 5 pixels on either side of it. The last term makes the arms
                        // thin out beyond 22 pixels from the middle.
                        return std::fabs(ax - (24 - ay * 0.8)) - 5.0 + std::max(0.0, ay - 22);
                    };
                    // The minimum of two distances is their union, so both chevrons show; their
                    // centre lines have their tips at x = 32 and 50.
                    d = std::min(chevron(8), chevron(26));
                    col = {0.3, 0.6, 1, 1};
                    break;
                }
                case 3:  // stun: a yellow five-pointed star in a ring of sparks
                    // The ring is centred on radius 27 and reaches from 25 to 29, clear of the
                    // star's points at 22.
                    d = std::min(star(x, y, cx, cy, 5, 22, 9), std::fabs(std::hypot(x - cx, y - cy) - 27) - 2.0);
                    col = {1, 0.9, 0.2, 1};
                    break;
                default: {  // drain: a crimson drop
                    const double ax = x - cx, ay = y - cy - 6;
                    const double circle = std::hypot(ax, ay) - 17;
                    const double tip = std::max(std::fabs(ax) - (ay + 30) * 0.55, -ay - 30);
                    // Above the circle's centre a triangle joins it, with its apex 30 pixels up;
                    // at the centre line the triangle is 16.5 pixels wide on each side against the
                    // circle's 17, so the two meet almost without a step.
                    d = std::min(circle, ay < 0 ? std::max(tip, -ay - 30) : circle);
                    col = {0.75, 0.05, 0.12, 1};
                    break;
                }
            }
            // A dark rim under the colour, so the icon reads on any background.
            const double rim = Cover(d - 3);
            const double body = Cover(d);
            if (body <= 0 && rim <= 0) return {{}, 0};
            // The rim reaches 3 pixels further than the body and sets the alpha; the mix sets the
            // colour. Deep inside both are 1, giving the full colour. At distance 0 the body is
            // 0.5 and the rim 1, so the colour is halfway to dark, and at distance 1 it is all
            // dark.
            const double mix = rim > 0 ? body / rim : 0;
            return {
                {dark.r + (col.r - dark.r) * mix, dark.g + (col.g - dark.g) * mix, dark.b + (col.b - dark.b) * mix, 1},
                rim};
        });
        // The order must match the cases of the switch above, as the same index picks both shape
        // and name.
        static const char* kNames[] = {"Hit", "Blow", "KnockBack", "BlackOut", "Blood"};
        pieces.push_back({kNames[i], static_cast<int>(ox), 0, kS, kS});
    }
    return WriteSheet(root / "Sprite" / "AttackAttributeIcons", c, pieces);
}

// Eight frames of a death explosion: a hot core swelling into a fading ring.
bool DeathExplosion(const fs::path& root) {
    constexpr int kS = 128;
    fs::create_directories(root / "Texture" / "dethExplotion");
    for (int f = 0; f < 8; ++f) {
        Canvas c(kS, kS);
        const double t = f / 7.0;
        c.Shade([&](double x, double y) -> std::pair<Rgba, double> {
            // Distance is scaled so that 1 is the middle of a side; the corners lie at about 1.41.
            const double d = std::hypot(x - kS / 2.0, y - kS / 2.0) / (kS / 2.0);
            const double a = std::atan2(y - kS / 2.0, x - kS / 2.0);
            // Whole-number factors on the angle make the wobble meet itself where atan2 jumps from
            // pi to -pi; other factors would show a seam on the left. The frame number shifts both
            // waves so the edge changes from frame to frame.
            const double wob = 0.06 * std::sin(a * 7 + f) + 0.04 * std::sin(a * 13 - 2 * f);
            const double ringR = 0.25 + 0.6 * t + wob;
            const double ring = std::exp(-std::pow((d - ringR) / (0.12 + 0.1 * t), 2));
            // The factor 1 - t removes the core completely by the last frame. The 1.6 lets the
            // centre of the early frames saturate instead of peaking in a single point.
            const double core = (1 - t) * std::exp(-std::pow(d / (0.25 + 0.25 * t), 2)) * 1.6;
            const double v = std::min(1.0, ring * (1 - 0.6 * t) + core);
            // The Gaussian tails never reach zero, so faint values are cut to keep the
            // surroundings fully clear.
            if (v <= 0.01) return {{}, 0};
            const double heat = std::min(1.0, core);
            // Colour follows the core's strength: full heat gives a pale yellow (1, 0.95, 0.7),
            // none gives orange-red (1, 0.35, 0.1).
            return {{1, 0.35 + 0.6 * heat, 0.1 + 0.6 * heat * heat, 1}, v};
        });
        if (!WritePng(root / "Texture" / "dethExplotion" / engine::StrCat(std::to_string(f), ".png"), c)) return false;
    }
    return true;
}

// Particle textures: white shapes that the particle colour tints.
bool EffectTextures(const fs::path& root) {
    fs::create_directories(root / "Texture" / "Effect");
    struct Tex {
        const char* name;
        int w, h;
        std::function<double(double, double)> alpha;  // u, v in -1..1
    };
    auto glow = [](double u, double v) {
        // The Gaussian alone is still about 0.05 at radius 1, which would show the texture's
        // square border; the fade brings it to 0 there.
        return std::exp(-3.0 * (u * u + v * v)) * Smooth(1.0, 0.8, std::hypot(u, v));
    };
    const std::vector<Tex> textures{
        {"Glow", 64, 64, glow},
        {"Spark", 64, 16,
         [](double u, double v) { return std::exp(-std::pow(v * 3.0, 2)) * Smooth(1.0, 0.2, std::fabs(u)); }},
        {"Ring", 128, 128, [](double u, double v) { return std::exp(-std::pow((std::hypot(u, v) - 0.8) * 12.0, 2)); }},
        {"Star", 64, 64,
         [](double u, double v) {
             const double a = std::atan2(v, u), d = std::hypot(u, v);
             // The cosine of twice the angle has magnitude 1 along both axes, which gives four
             // arms, and the eighth power narrows them.
             const double arms = std::pow(std::fabs(std::cos(a * 2)), 8.0);
             return std::min(1.0, std::exp(-d * d * 40) + arms * std::exp(-d * 4) * Smooth(1.0, 0.6, d));
         }},
        {"Slash", 128, 64,
         [](double u, double v) {
             // A crescent: the band between two offset arcs.
             const double d1 = std::hypot(u, v + 1.2) - 1.9, d2 = std::hypot(u, v + 1.45) - 1.9;
             // Inside the first circle but outside the second, which sits 0.25 lower: on the
             // middle line that is the strip from v = 0.45 to 0.7.
             const double band = Smooth(0.0, -0.05, d1) * Smooth(-0.04, 0.0, d2);
             return band * Smooth(1.0, 0.4, std::fabs(u));
         }},
        {"Smoke", 64, 64,
         [](double u, double v) {
             // Two crossed waves, kept within 0..1, mottle the puff; they vary its strength
             // between 0.55 and 1.
             const double n = 0.5 + 0.25 * std::sin(u * 7 + v * 3) + 0.25 * std::sin(v * 9 - u * 5);
             return std::exp(-2.0 * (u * u + v * v)) * (0.55 + 0.45 * n) * Smooth(1.0, 0.85, std::hypot(u, v));
         }},
        {"Shard", 32, 64,
         [](double u, double v) { return Smooth(0.05, -0.05, std::fabs(u) - (1 - std::fabs(v)) * 0.7); }},
        {"RuneCircle", 256, 256,
         [](double u, double v) {
             const double d = std::hypot(u, v), a = std::atan2(v, u);
             const double outer = std::exp(-std::pow((d - 0.92) * 60, 2)) + std::exp(-std::pow((d - 0.8) * 60, 2));
             // The product of two waves breaks the band between the rings into uneven marks. The
             // factors 24 and 7 are whole numbers, so the pattern closes around the circle.
             const double runes = (d > 0.82 && d < 0.9) ? Smooth(0.6, 0.9, std::sin(a * 24) * std::sin(a * 7 + 1)) : 0;
             // A six-pointed star drawn by two triangles.
             double tri = 1e9;
             for (int k = 0; k < 6; ++k) {
                 const double t = a - (kPi / 3) * k;
                 // d * cos(t) is the distance along direction k, so this measures how far the
                 // point is from the nearest of six lines, each 0.4 from the centre and 60 degrees
                 // apart.
                 tri = std::min(tri, std::fabs(d * std::cos(t - kPi / 6 * 0) - 0.4));
             }
             // Triangles whose sides are 0.4 from the centre have their corners at 0.8, so
             // stopping there cuts the lines off exactly at the star's points.
             const double star = d < 0.8 ? std::exp(-std::pow(tri * 50, 2)) : 0;
             const double inner = std::exp(-std::pow((d - 0.35) * 70, 2));
             return std::min(1.0, outer + runes + star + inner);
         }},
        {"LockOn", 128, 128,
         [](double u, double v) {
             const double d = std::hypot(u, v), a = std::atan2(v, u);
             // The ring is blanked for about 10 degrees on either side of each axis, which leaves
             // gaps where the ticks pass through.
             const double ring = std::exp(-std::pow((d - 0.75) * 25, 2)) * (std::fabs(std::sin(a * 2)) > 0.35 ? 1 : 0);
             const double ticks = (std::fabs(u) < 0.05 || std::fabs(v) < 0.05) && d > 0.45 && d < 0.95 ? 1 : 0;
             return std::min(1.0, ring + ticks + std::exp(-d * d * 200));
         }},
        {"Radar", 64, 64,
         [](double u, double v) {
             // An arrow head pointing up, on a soft dot.
             const double head =
                 Smooth(0.05, -0.05, std::fabs(u) - (0.7 - v) * 0.6) * Smooth(-0.75, -0.65, v) * Smooth(0.85, 0.75, v);
             return std::min(1.0, head + 0.4 * std::exp(-3 * (u * u + v * v)));
         }},
    };
    for (const Tex& t : textures) {
        Canvas c(t.w, t.h);
        c.Shade([&](double x, double y) -> std::pair<Rgba, double> {
            // Pixel rows count downwards while the shapes expect v upwards, so v is turned over:
            // the top row of a 64 pixel texture gets v of about 0.98.
            const double u = x / t.w * 2 - 1, v = 1 - y / t.h * 2;
            return {{1, 1, 1, 1}, std::clamp(t.alpha(u, v), 0.0, 1.0)};
        });
        if (!WritePng(root / "Texture" / "Effect" / engine::StrCat(t.name, ".png"), c)) return false;
    }
    // The weapon's flowing light: a sheet of 4 × 2 frames of bands drifting along the blade.
    Canvas flow(256, 128);
    flow.Shade([&](double x, double y) -> std::pair<Rgba, double> {
        // Frames count from the left along the top row, 0 to 3, then along the bottom row, 4 to 7.
        const int frame = static_cast<int>(x / 64) + 4 * static_cast<int>(y / 64);
        const double u = std::fmod(x, 64) / 64, v = std::fmod(y, 64) / 64;
        const double phase = frame / 8.0;
        // The phase advances by an eighth of a cycle per frame, so frame 7 runs on into frame 0
        // without a jump. Two whole cycles across u also make the left and right edges match.
        const double band = 0.5 + 0.5 * std::sin((u * 2 + v * 0.5 + phase) * 2 * kPi);
        return {{1, 1, 1, 1}, 0.35 + 0.65 * std::pow(band, 3)};
    });
    return WritePng(root / "Texture" / "Effect" / "WeaponFlow.png", flow);
}

// The fixed on-screen controls: the stick's ring, its turning back ring and its
// knob, and the attack and dash buttons, each idle and lit.
bool ControlSprites(const fs::path& root) {
    struct Pic {
        const char* name;
        int size;
        std::function<std::pair<Rgba, double>(double, double)> shade;  // u, v in -1..1, v up
    };
    auto disc = [](double d, double r) { return Smooth(r + 0.02, r - 0.02, d); };
    // Here w is half the thickness, and the soft edge adds 0.02 on each side.
    auto band = [](double d, double r, double w) { return Smooth(w + 0.02, w - 0.02, std::fabs(d - r)); };
    // A sword pointing up and to the right; a double chevron pointing right.
    auto sword = [](double u, double v) {
        const double c = std::cos(kPi / 4), s = std::sin(kPi / 4);
        const double x = u * c + v * s, y = -u * s + v * c;  // along the blade, across it
        // The blade's half width is 0.07 and shrinks to nothing between x = 0.2 and 0.62, which
        // forms the point; the other two factors cut off its ends.
        const double blade = Smooth(0.03, -0.03, std::fabs(y) - 0.07 * Smooth(0.62, 0.2, x)) * Smooth(-0.16, -0.12, x) *
                             Smooth(0.64, 0.6, x);
        const double guard = Smooth(0.03, -0.03, std::fabs(x + 0.2) - 0.04) * Smooth(0.03, -0.03, std::fabs(y) - 0.22);
        const double grip = Smooth(0.03, -0.03, std::fabs(y) - 0.04) * Smooth(-0.5, -0.46, x) * Smooth(-0.2, -0.24, x);
        return std::min(1.0, blade + guard + grip);
    };
    auto chevrons = [](double u, double v) {
        double a = 0;
        for (double off : {-0.22, 0.14}) {
            // Each arm's centre line runs back from a tip at off + 0.2, so the tips lie at -0.02
            // and 0.34.
            const double x = u - off;
            a = std::max(a, Smooth(0.03, -0.03, std::fabs(x + std::fabs(v) * 0.8 - 0.2) - 0.08) *
                                Smooth(0.52, 0.48, std::fabs(v)));
        }
        return a;
    };
    auto button = [&](std::function<double(double, double)> glyph, Rgba fill, Rgba rim, Rgba mark) {
        // Captures by value because the shader is stored in a Pic and runs after button has
        // returned, when its parameters are gone.
        return [=](double u, double v) -> std::pair<Rgba, double> {
            const double d = std::hypot(u, v);
            const double g = glyph(u, v);
            // The glyph's alpha is laid over the face's, so the button does not turn thinner under
            // the mark's soft edge: glyph 0.5 over a fill of 0.7 gives 0.5 + 0.5 * 0.7 = 0.85.
            if (g > 0.01 && d < 0.86) return {mark, g + (1 - g) * disc(d, 0.86) * fill.a};
            // The limits are where the rim has faded out: 0.89 plus or minus 0.07 and the 0.02
            // soft edge.
            if (d > 0.8 && d < 0.98) return {rim, band(d, 0.89, 0.07)};
            return {fill, disc(d, 0.86) * fill.a};
        };
    };
    const Rgba idleFill{0.16, 0.12, 0.28, 0.7}, litFill{0.92, 0.72, 0.3, 0.95};
    const Rgba idleRim{0.78, 0.74, 0.9, 1}, litRim{1, 0.95, 0.75, 1};
    const Rgba idleMark{0.92, 0.9, 0.98, 1}, litMark{0.22, 0.12, 0.05, 1};
    const std::vector<Pic> pics{
        {"fixControllerRing", 200,
         [&](double u, double v) -> std::pair<Rgba, double> {
             const double d = std::hypot(u, v);
             if (d > 0.86) return {{0.9, 0.88, 1, 1}, band(d, 0.93, 0.04)};
             return {{0.1, 0.08, 0.18, 1}, disc(d, 0.86) * 0.3};
         }},
        {"fixControllerBack", 220,
         [&](double u, double v) -> std::pair<Rgba, double> {
             const double d = std::hypot(u, v), a = std::atan2(v, u);
             // Twelve rune dashes, one of them long, so that the turn shows.
             const double dash = Smooth(0.2, 0.5, std::cos(a * 12));
             // The long dash is centred on angle 0, at the right; it is full within about 14
             // degrees and gone by about 26.
             const double mark = Smooth(0.9, 0.97, std::cos(a));
             return {{0.7, 0.62, 0.95, 1}, band(d, 0.9, 0.035) * std::max(dash, mark) * 0.9};
         }},
        {"fixControllerStickOff", 100,
         [&](double u, double v) -> std::pair<Rgba, double> {
             const double d = std::hypot(u, v);
             return {{0.9, 0.9, 1, 1}, disc(d, 0.9) * (0.55 + 0.45 * Smooth(0.9, 0.6, d))};
         }},
        {"fixControllerStickOn", 100,
         [&](double u, double v) -> std::pair<Rgba, double> {
             const double d = std::hypot(u, v);
             return {{1, 0.9, 0.6, 1}, std::min(1.0, disc(d, 0.7) + 0.6 * std::exp(-std::pow((d - 0.75) * 6, 2)))};
         }},
        {"fixAttackButtonOff", 256, button(sword, idleFill, idleRim, idleMark)},
        {"fixAttackButtonOn", 256, button(sword, litFill, litRim, litMark)},
        {"fixDashButtonOff", 256, button(chevrons, idleFill, idleRim, idleMark)},
        {"fixDashButtonOn", 256, button(chevrons, litFill, litRim, litMark)},
    };
    for (const Pic& p : pics) {
        Canvas c(p.size, p.size);
        c.Shade([&](double x, double y) -> std::pair<Rgba, double> {
            // Some shades add up several parts, so the alpha is clamped below; v is turned over as
            // for the effect textures.
            const auto [col, a] = p.shade(x / p.size * 2 - 1, 1 - y / p.size * 2);
            return {col, std::clamp(a, 0.0, 1.0)};
        });
        if (!WritePng(root / "Sprite" / engine::StrCat(p.name, ".png"), c)) return false;
    }
    return true;
}

// The command line wins over VORN_FONT, which wins over the fixed path. An empty variable counts
// as not set.
std::string FontPath(int argc, char** argv) {
    if (argc > 2) return argv[2];
    if (const char* env = std::getenv("VORN_FONT"); env && *env) return env;
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: fxsprites <assets folder> [font file]\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::error_code ec;
    // With an error code these calls do not throw; a folder that could not be made shows up later
    // as a picture that fails to write.
    fs::create_directories(root / "Sprite", ec);
    fs::create_directories(root / "Texture", ec);
    Font font(FontPath(argc, argv));
    if (!font.ok()) {
        std::fprintf(stderr, "fxsprites: cannot open the font %s\n", FontPath(argc, argv).c_str());
        return 1;
    }
    // Stops at the first failure, leaving the pictures already written in place. Exit codes are 2
    // for wrong usage, 1 for a font or write failure and 0 for success.
    const bool ok = HpGauges(root) && Digits(root, font, 44, 64, 60, "DamageDigits64") &&
                    Digits(root, font, 88, 128, 120, "DamageDigits128") && UnitWords(root, font) &&
                    AttributeIcons(root) && DeathExplosion(root) && EffectTextures(root) && ControlSprites(root);
    if (!ok) {
        std::fprintf(stderr, "fxsprites: a picture could not be written under %s\n", root.string().c_str());
        return 1;
    }
    std::printf("fxsprites: pictures written under %s\n", root.string().c_str());
    return 0;
}
