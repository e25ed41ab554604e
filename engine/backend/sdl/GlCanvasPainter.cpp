/*
 * Draws a UI canvas by walking its transform tree and turning images and text into triangles for a
 * shared batch. Each node hands its combined group state and its clip rectangle down to its
 * children. DrawCanvas or BeginPixels has to run first, as they set the projection, viewport and
 * world-space flag that the other methods read. Quads wait in the batch while a scissor change
 * acts at once, so the batch is flushed before the clip moves. Without usable fonts text is
 * skipped and plain images use the cache's white texture.
 */
#include "engine/backend/sdl/GlCanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/backend/sdl/GlFrameStats.h"
#include "engine/backend/sdl/GlResourceCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

GlQuadBatch::Vertex V(Vector3 p, float u, float v, const Color& c) { return {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a}; }

// Where a ray from `c` (inside the rect or on its edge) along `d` leaves the rect.
Vector2 ToEdge(const Rect& r, Vector2 c, Vector2 d) {
    // The nearest side hit along `d` gives the smallest t. Components close to 0 are left out, as
    // they never reach a side and would divide by almost nothing. In a rect 100 by 50 at the
    // origin, from (50, 25) along (1, 0), t is 50 and the result is (100, 25).
    float t = std::numeric_limits<float>::infinity();
    if (d.x > 1e-7f) t = std::min(t, (r.x + r.width - c.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-7f) t = std::min(t, (r.y + r.height - c.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, (r.y - c.y) / d.y);
    // A zero direction leaves t infinite, and the point then stays at `c`.
    if (!std::isfinite(t) || t < 0) t = 0;
    return c + d * t;
}

// The part of `r` swept from `start` (radians) through `sweep` radians around `c`,
// clockwise or not, as a fan of points around `c`.
std::vector<Vector2> Sector(const Rect& r, Vector2 c, float start, float sweep, bool clockwise) {
    // Angles below are measured from `start` in the direction of the sweep, so one sign lets the
    // rest work the same both ways.
    const float sign = clockwise ? -1.0f : 1.0f;
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    std::vector<std::pair<float, Vector2>> pts;
    pts.emplace_back(0.0f, ToEdge(r, c, {std::cos(start), std::sin(start)}));
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    // Corners inside the sweep become fan points, so the fan follows the outline; without them a
    // triangle would cut straight across the corner.
    for (const Vector2& k : corners) {
        const Vector2 d = k - c;
        // A corner that is itself the centre, as in Radial90, has no direction to measure.
        if (glm::length(d) < 1e-5f) continue;
        float a = sign * (std::atan2(d.y, d.x) - start);
        a = std::fmod(a, twoPi);
        // fmod keeps the sign, so negative angles are lifted into one turn: -pi/2 becomes 3 pi/2.
        if (a < 0) a += twoPi;
        // A corner at either end of the sweep would only repeat the start or end point.
        if (a > 1e-5f && a < sweep - 1e-5f) pts.emplace_back(a, k);
    }
    const float end = start + sign * sweep;
    pts.emplace_back(sweep, ToEdge(r, c, {std::cos(end), std::sin(end)}));
    // Sorting by angle and not by position matters for a full turn, where the first and last
    // points coincide but have to stay at opposite ends to close the fan.
    std::sort(pts.begin(), pts.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Vector2> out;
    out.reserve(pts.size());
    for (const auto& p : pts) out.push_back(p.second);
    return out;
}

}  // namespace

GlCanvasPainter::GlCanvasPainter(GlQuadBatch& batch, GlResourceCache& cache, GlFrameStats& stats,
                                 std::shared_ptr<TtfFonts> fonts)
    : batch_(batch), cache_(cache), stats_(stats) {
    // measurer_ and glyphs_ then stay null, which the text methods and DrawImage test for.
    if (!fonts || !fonts->ok()) return;
    measurer_ = std::make_shared<TtfGlyphMeasurer>(fonts);
    glyphs_ = std::make_unique<GlyphAtlas>(fonts);
    // Glyphs already queued point into the old atlas: draw them before it is cleared.
    glyphs_->SetBeforeReset([this] { batch_.Flush(); });
}

// For drawing straight in pixels with FillRect and DrawLabel. Depth and culling state are left as
// they are.
void GlCanvasPainter::BeginPixels(const Matrix4& pixels, Rect viewport) {
    viewProjection_ = pixels;
    viewport_ = viewport;
    worldSpace_ = false;
    batch_.Begin(pixels);
}

Vector2 GlCanvasPainter::ToPixels(const Matrix4& model, Vector3 local) const {
    const Vector4 w = model * Vector4(local, 1.0f);
    // Outside world space the model matrix already gives pixels.
    if (!worldSpace_) return {w.x, w.y};
    const Vector4 clip = viewProjection_ * w;
    // A point in the camera's own plane has no projection; (0, 0) stands in to avoid the division.
    if (std::fabs(clip.w) < 1e-7f) return {0, 0};
    const float nx = clip.x / clip.w, ny = clip.y / clip.w;
    // The divide gives -1 to 1, which is spread over the viewport: nx 0 in a viewport at x 0 and
    // 800 wide lands on 400.
    return {viewport_.x + (nx * 0.5f + 0.5f) * viewport_.width, viewport_.y + (ny * 0.5f + 0.5f) * viewport_.height};
}

float GlCanvasPainter::PixelsPerUnit(const Matrix4& model) const {
    // The first column is where the local x axis goes, so its length is the x scale. In world
    // space a unit step from the local origin is projected instead, so the answer depends on the
    // distance to the camera.
    if (!worldSpace_) return glm::length(Vector3(model[0]));
    return glm::length(ToPixels(model, {1, 0, 0}) - ToPixels(model, {0, 0, 0}));
}

GlCanvasPainter::Clip GlCanvasPainter::ScreenClipOf(const Rect& r, const Matrix4& model, const Clip& parent) const {
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // All four corners are projected because rotation can put the extremes at any of them. The
    // scissor is axis-aligned, so a rotated mask clips to its bounding box.
    for (const Vector3 p : {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0},
                            Vector3{r.x + r.width, r.y + r.height, 0}, Vector3{r.x + r.width, r.y, 0}}) {
        const Vector2 s = ToPixels(model, p);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    Clip c;
    c.on = true;
    // Rounds to the nearest pixel with halves going up, for negatives too: 10.5 gives 11 and -0.6
    // gives -1.
    int x0 = static_cast<int>(std::floor(lo.x + 0.5f)), y0 = static_cast<int>(std::floor(lo.y + 0.5f));
    int x1 = static_cast<int>(std::floor(hi.x + 0.5f)), y1 = static_cast<int>(std::floor(hi.y + 0.5f));
    // A nested mask can only narrow the clip above it, and the outermost one is held to the
    // viewport.
    const Clip outer = parent.on ? parent
                                 : Clip{true, static_cast<int>(viewport_.x), static_cast<int>(viewport_.y),
                                        static_cast<int>(viewport_.width), static_cast<int>(viewport_.height)};
    x0 = std::max(x0, outer.x);
    y0 = std::max(y0, outer.y);
    x1 = std::min(x1, outer.x + outer.w);
    y1 = std::min(y1, outer.y + outer.h);
    c.x = x0;
    c.y = y0;
    // Rects that do not meet give 0 and not a negative size, which glScissor rejects; DrawNode
    // then skips the subtree.
    c.w = std::max(0, x1 - x0);
    c.h = std::max(0, y1 - y0);
    return c;
}

void GlCanvasPainter::ApplyClip(const Clip& clip) {
    // Two clips that are off count as equal whatever their numbers, since both mean the whole
    // viewport.
    if (clip.on == applied_.on &&
        (!clip.on || (clip.x == applied_.x && clip.y == applied_.y && clip.w == applied_.w && clip.h == applied_.h)))
        return;
    // Queued quads belong to the old scissor and have to be drawn before it changes.
    batch_.Flush();
    glEnable(GL_SCISSOR_TEST);
    if (clip.on) glScissor(clip.x, clip.y, clip.w, clip.h);
    else
        glScissor(static_cast<GLint>(viewport_.x), static_cast<GLint>(viewport_.y),
                  static_cast<GLsizei>(viewport_.width), static_cast<GLsizei>(viewport_.height));
    applied_ = clip;
}

void GlCanvasPainter::DrawCanvas(Canvas* canvas, const Matrix4& viewProjection, Rect viewport, bool worldSpace) {
    batch_.Begin(viewProjection);
    viewProjection_ = viewProjection;
    viewport_ = viewport;
    worldSpace_ = worldSpace;
    if (worldSpace) {
        // Over the scene it stands in, not over everything.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Canvas graphics never write depth, so those in one plane cover each other in drawing order
    // alone.
    glDepthMask(GL_FALSE);
    // Mirrored scales and clockwise fills reverse the winding of triangles, and culling could drop
    // them.
    glDisable(GL_CULL_FACE);
    // Force the scissor to be set for this canvas's viewport.
    applied_ = Clip{true, -1, -1, -1, -1};
    ApplyClip(Clip{});
    const Transform* parent = canvas->transform()->Parent();
    // Groups above a nested canvas still count: they are evaluated once here, and DrawNode
    // combines the rest on the way down.
    const GroupState above = parent ? CanvasGroup::Evaluate(parent->gameObject()) : GroupState{};
    DrawNode(canvas->transform(), true, above, Clip{});
    batch_.Flush();
}

// `clip` comes by value, so a mask narrows it for this node and its subtree but not for its
// siblings.
void GlCanvasPainter::DrawNode(const Transform* t, bool root, const GroupState& above, Clip clip) {
    const GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    const RectTransform* rt = RectTransform::Of(t);
    const UIParts* parts = rt ? &rt->uiParts() : nullptr;
    // A nested canvas that sorts on its own is drawn as a root of its own.
    if (!root && parts && parts->canvas && parts->canvas->overrideSorting) return;
    // An object without a RectTransform draws nothing itself but still passes state and clip on to
    // its children.
    const GroupState state = rt ? CanvasGroup::Combine(rt, above) : CanvasGroup::Combine(go, above);
    if (parts && parts->mask && parts->mask->IsActiveAndEnabled()) {
        clip = ScreenClipOf(parts->mask->ClipRect(), rt->LocalToWorldMatrix(), clip);
        if (clip.w <= 0 || clip.h <= 0) return;
    }
    // Zero alpha skips this node's own graphics only; the children are still visited.
    if (parts && state.alpha > 0) {
        for (const Graphic* g : parts->graphics) {
            if (!g->IsActiveAndEnabled()) continue;
            if (const auto* img = dynamic_cast<const Image*>(g)) DrawImage(*img, state.alpha, clip);
            else if (const auto* txt = dynamic_cast<const Text*>(g)) DrawText(*txt, state.alpha, clip);
        }
    }
    // Children follow their parent's graphics, so they are painted over them.
    for (const Transform* child : t->Children()) DrawNode(child, false, state, clip);
}

void GlCanvasPainter::DrawImage(const Image& image, float alpha, const Clip& clip) {
    const RectTransform* rt = image.rectTransform();
    if (!rt) return;
    const Rect r = image.DrawRect();
    // Written as a negation so that a NaN size is turned away as well.
    if (!(r.width > 0) || !(r.height > 0)) return;
    const Color& base = image.color();
    const Color& tint = image.TintColor();
    // Channels multiply, alpha through four factors: a base of 0.5 in a group of 0.5, with the
    // others at 1, gives 0.25.
    const Color c{base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a * image.FadeAlpha() * alpha};
    if (c.a <= 0) return;
    // Plain images read a white spot in the glyph atlas, so they can share a texture with text.
    // The uv has no size there, so all vertices sample the same point.
    GLuint tex = glyphs_ ? glyphs_->texture() : cache_.white();
    Rect uv = glyphs_ ? Rect{glyphs_->WhiteU(), glyphs_->WhiteV(), 0, 0} : Rect{0, 0, 1, 1};
    if (!image.sprite().empty() && renderSystem_) {
        const auto sprite = renderSystem_->LoadSprite(image.sprite());
        tex = cache_.TextureId(sprite->texture().get());
        uv = sprite->TextureRect();
    }
    const Matrix4 m = rt->LocalToWorldMatrix();
    // The uv follows from the point's share of the full rect, so a partial fill crops the sprite
    // and does not squeeze it: a point halfway across gets the middle u.
    auto vert = [&](Vector2 p) {
        const Vector4 w = m * Vector4(p.x, p.y, 0, 1);
        const float u = uv.x + (p.x - r.x) / r.width * uv.width;
        const float v = uv.y + (p.y - r.y) / r.height * uv.height;
        return V(Vector3(w), u, v, c);
    };
    ApplyClip(clip);
    batch_.SetBlend(GlQuadBatch::Blend::Alpha);
    batch_.SetTexture(tex);
    ++stats_.uiGraphics;

    const float fill = image.fillAmount();
    // Image types other than Filled ignore the fill amount and draw whole.
    if (image.type != ImageType::Filled || fill >= 1.0f) {
        batch_.Quad(vert({r.x, r.y}), vert({r.x, r.y + r.height}), vert({r.x + r.width, r.y + r.height}),
                    vert({r.x + r.width, r.y}));
        return;
    }
    if (fill <= 0) return;
    const float pi = std::numbers::pi_v<float>;
    const int origin = image.fillOrigin;
    switch (image.fillMethod) {
        case FillMethod::Horizontal: {
            const float w = r.width * fill;
            // Origin 1 fills from the right: with x 0, width 200 and fill 0.25, w is 50 and x0 is
            // 150. Other origins start at the left edge.
            const float x0 = origin == 1 ? r.x + r.width - w : r.x;
            batch_.Quad(vert({x0, r.y}), vert({x0, r.y + r.height}), vert({x0 + w, r.y + r.height}),
                        vert({x0 + w, r.y}));
            return;
        }
        case FillMethod::Vertical: {
            const float h = r.height * fill;
            // Here origin 1 fills from the top down, as y grows upwards.
            const float y0 = origin == 1 ? r.y + r.height - h : r.y;
            batch_.Quad(vert({r.x, y0}), vert({r.x, y0 + h}), vert({r.x + r.width, y0 + h}), vert({r.x + r.width, y0}));
            return;
        }
        default: break;
    }
    // Radial fills sweep from the origin side around a centre: the middle (360),
    // the middle of the origin edge (180) or the origin corner (90).
    const Vector2 mid{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    Vector2 centre = mid;
    float start = 0, sweep = 2 * pi;
    const bool cw = image.fillClockwise;
    if (image.fillMethod == FillMethod::Radial90) {
        const Vector2 corners[4] = {
            {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        centre = corners[std::clamp(origin, 0, 3)];
        const float inward = std::atan2(mid.y - centre.y, mid.x - centre.x);
        start = inward + (cw ? pi / 4 : -pi / 4);
        sweep = pi / 2;
    } else {
        // Origins 0 bottom, 1 right, 2 top, 3 left: the outward direction of that edge.
        const float outward[4] = {-pi / 2, 0, pi / 2, pi};
        // The clamp keeps an origin outside 0 to 3 from reading past the table.
        const float out = outward[std::clamp(origin, 0, 3)];
        if (image.fillMethod == FillMethod::Radial180) {
            centre = mid + Vector2{std::cos(out) * r.width * 0.5f, std::sin(out) * r.height * 0.5f};
            // For origin 0 the centre is the middle of the bottom edge. Clockwise starts at -pi,
            // pointing left, and passes over the top to the right, so the half turn stays inside
            // the rect.
            start = out + (cw ? -pi / 2 : pi / 2);
            sweep = pi;
        } else {
            start = out;
        }
    }
    // The fill shortens the sweep and leaves its start alone: 0.25 of a full turn sweeps pi/2.
    const std::vector<Vector2> fan = Sector(r, centre, start, sweep * fill, cw);
    const auto vc = vert(centre);
    for (size_t i = 0; i + 1 < fan.size(); ++i) batch_.Triangle(vc, vert(fan[i]), vert(fan[i + 1]));
}

void GlCanvasPainter::DrawText(const Text& text, float alpha, const Clip& clip) {
    if (!glyphs_ || text.text().empty()) return;
    const RectTransform* rt = text.rectTransform();
    if (!rt) return;
    const Matrix4 m = rt->LocalToWorldMatrix();
    Color mul = text.TintColor();
    mul.a *= text.FadeAlpha() * alpha;
    if (mul.a <= 0) return;
    ++stats_.uiGraphics;
    DrawLayout(text.Layout(), GlyphMeasurer::Current(), rt->rect(), m, mul, text.VisibleCharacterCount(),
               PixelsPerUnit(m), clip);
}

// The pen advances by `measure` in layout units, while glyph bitmaps come in whole pixel sizes, so
// rounding of the raster size does not add up along a line.
void GlCanvasPainter::DrawLayout(const TextLayoutResult& layout, const GlyphMeasurer& measure, Rect box,
                                 const Matrix4& model, Color multiply, int visibleChars, float pixelsPerUnit,
                                 const Clip& clip) {
    if (!glyphs_ || !measurer_) return;
    ApplyClip(clip);
    batch_.SetBlend(GlQuadBatch::Blend::Alpha);
    batch_.SetTexture(glyphs_->texture());
    const bool snap = !worldSpace_;
    const int lines = std::min<int>(layout.visibleLineCount, static_cast<int>(layout.lines.size()));
    for (int li = 0; li < lines; ++li) {
        const TextLine& line = layout.lines[static_cast<size_t>(li)];
        float maxSize = 0;
        // The largest run sets the baseline, so runs of mixed sizes stand on one line.
        for (const TextRun& run : line.runs) maxSize = std::max(maxSize, run.fontSize);
        if (maxSize <= 0) continue;
        // `line.y` counts down from the top of the box while y grows upwards: with the top at 100,
        // line.y 20 and ascent 15, the baseline is 65.
        const float baseline = box.y + box.height - line.y - measurer_->Ascent(maxSize);
        for (const TextRun& run : line.runs) {
            if (!(run.fontSize > 0)) continue;
            const int style = (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0);
            const int px = std::clamp(static_cast<int>(std::lround(run.fontSize * pixelsPerUnit)), TtfFonts::kMinPixels,
                                      TtfFonts::kMaxPixels);
            // Taken from the clamped size, so text beyond the limits is scaled and keeps its size
            // in the layout. A font size of 20 at 1.5 pixels per unit gives px 30 and k 1.5 if
            // within the limits, and a glyph 15 pixels wide then takes 10 units.
            const float k = static_cast<float>(px) / run.fontSize;  // raster pixels per layout unit
            const float ascent = static_cast<float>(glyphs_->Ascent(px, style)) / k;
            const Color c{run.color.r * multiply.r, run.color.g * multiply.g, run.color.b * multiply.b,
                          run.color.a * multiply.a};
            float pen = box.x + run.x;
            int index = run.firstChar;
            for (const char32_t ch : TextLayout::Decode(run.text)) {
                // A negative count shows everything. The first hidden character ends the whole
                // layout, not just its run.
                if (visibleChars >= 0 && index >= visibleChars) return;
                const GlyphAtlas::Glyph g = glyphs_->Get(ch, px, style);
                // Empty glyphs draw nothing but still move the pen and count towards the visible
                // characters.
                if (g.width > 0 && c.a > 0) {
                    // Asked for again after Get, because adding a glyph may reset the atlas.
                    batch_.SetTexture(glyphs_->texture());
                    const float x0 = pen + g.left / k, x1 = x0 + static_cast<float>(g.width) / k;
                    const float top = baseline + ascent - g.top / k, bottom = top - static_cast<float>(g.height) / k;
                    Vector3 p[4] = {Vector3(model * Vector4(x0, bottom, 0, 1)), Vector3(model * Vector4(x0, top, 0, 1)),
                                    Vector3(model * Vector4(x1, top, 0, 1)),
                                    Vector3(model * Vector4(x1, bottom, 0, 1))};
                    if (snap) {
                        // Whole pixels keep small text crisp.
                        const Vector3 d{std::round(p[1].x) - p[1].x, std::round(p[1].y) - p[1].y, 0};
                        // One shift taken from the top left corner moves all four, so the glyph
                        // keeps its shape: a corner at x 10.3 shifts everything by -0.3.
                        for (Vector3& q : p) q += d;
                    }
                    // v0 belongs to the top of the glyph and v1 to its bottom, the reverse of the
                    // y direction here.
                    batch_.Quad(V(p[0], g.u0, g.v1, c), V(p[1], g.u0, g.v0, c), V(p[2], g.u1, g.v0, c),
                                V(p[3], g.u1, g.v1, c));
                    ++stats_.glyphs;
                }
                pen += measure.Advance(ch, run.fontSize, {}, run.bold);
                ++index;
            }
        }
    }
}

void GlCanvasPainter::FillRect(Rect pixels, Color color) {
    // Lifts any mask clip, so the fill is bounded by the viewport alone.
    ApplyClip(Clip{});
    batch_.SetBlend(GlQuadBatch::Blend::Alpha);
    batch_.SetTexture(cache_.white());
    const float x0 = pixels.x, y0 = pixels.y, x1 = pixels.x + pixels.width, y1 = pixels.y + pixels.height;
    batch_.Quad(V({x0, y0, 0}, 0, 0, color), V({x0, y1, 0}, 0, 1, color), V({x1, y1, 0}, 1, 1, color),
                V({x1, y0, 0}, 1, 0, color));
}

void GlCanvasPainter::DrawLabel(const std::string& utf8, Rect box, float pixels, Color color, TextAnchor alignment) {
    if (!measurer_) return;
    TextSettings s;
    s.fontSize = pixels;
    s.color = color;
    s.alignment = alignment;
    s.width = box.width;
    s.height = box.height;
    // Lets a label taller than its box run over instead of losing lines.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    // The identity matrix and a scale of 1 make layout units equal to pixels, and -1 shows all
    // characters. The same measurer serves the layout and the pen, so drawn widths agree with the
    // alignment.
    DrawLayout(TextLayout::Layout(utf8, s, *measurer_), *measurer_, box, Matrix4(1.0f), Color::White(), -1, 1.0f,
               Clip{});
}

}  // namespace engine
