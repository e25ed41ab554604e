#pragma once
// Canvases, and the overlay's rectangles and labels.
//
// Owns: the glyph atlas text is drawn from and the measurer that lays text out
// with the same fonts (both absent without fonts: then text is not drawn).
// Promises: a canvas is walked in sibling order (later siblings and children on
// top), canvas-group alpha carried down the tree, rect masks applied as scissor
// boxes, images with their fill methods, text glyph for glyph where its layout
// put it (snapped to whole pixels on screen canvases). Screen-space canvases live
// in pixels; world-space ones go through their camera and its depth. Everything
// goes into the shared quad batch; pictures without a texture sample the atlas's
// white texels, so they and text go out in one draw.
#include <memory>
#include <string>

#include "engine/backend/sdl/GlQuadBatch.h"
#include "engine/backend/sdl/GlyphAtlas.h"
#include "engine/backend/sdl/TtfGlyphMeasurer.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Canvas;
class GlResourceCache;
class Image;
class RenderSystem;
class Text;
class Transform;
struct GlFrameStats;

class GlCanvasPainter {
public:
    GlCanvasPainter(GlQuadBatch& batch, GlResourceCache& cache, GlFrameStats& stats, std::shared_ptr<TtfFonts> fonts);
    GlCanvasPainter(const GlCanvasPainter&) = delete;
    GlCanvasPainter& operator=(const GlCanvasPainter&) = delete;

    const std::shared_ptr<TtfGlyphMeasurer>& measurer() const { return measurer_; }
    // Where image sprites are loaded from (null: images draw untextured).
    void SetRenderSystem(RenderSystem* renderSystem) { renderSystem_ = renderSystem; }

    // Draws `canvas` and its tree through `viewProjection` into `viewport` (pixels).
    void DrawCanvas(Canvas* canvas, const Matrix4& viewProjection, Rect viewport, bool worldSpace);
    // Starts drawing in pixels over `viewport`, for FillRect and DrawLabel.
    void BeginPixels(const Matrix4& pixels, Rect viewport);
    // The scissor box this painter set is no longer in place (the caller turned it off).
    void ForgetClip() { applied_ = Clip{}; }

    void FillRect(Rect pixels, Color color);
    // `utf8` laid out in `box` (wrapped, aligned) at `pixels` per em.
    void DrawLabel(const std::string& utf8, Rect box, float pixels, Color color, TextAnchor alignment);

private:
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
    };

    void DrawNode(const Transform* t, bool root, const GroupState& above, Clip clip);
    void DrawImage(const Image& image, float alpha, const Clip& clip);
    void DrawText(const Text& text, float alpha, const Clip& clip);
    // `measure` is the measurer the layout was made with, so glyphs land where it put them.
    void DrawLayout(const TextLayoutResult& layout, const GlyphMeasurer& measure, Rect box, const Matrix4& model,
                    Color multiply, int visibleChars, float pixelsPerUnit, const Clip& clip);
    void ApplyClip(const Clip& clip);
    Clip ScreenClipOf(const Rect& local, const Matrix4& model, const Clip& parent) const;
    Vector2 ToPixels(const Matrix4& model, Vector3 local) const;
    float PixelsPerUnit(const Matrix4& model) const;

    GlQuadBatch& batch_;
    GlResourceCache& cache_;
    GlFrameStats& stats_;
    std::shared_ptr<TtfGlyphMeasurer> measurer_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    RenderSystem* renderSystem_ = nullptr;
    // The canvas being drawn.
    Matrix4 viewProjection_{1.0f};
    Rect viewport_;
    bool worldSpace_ = false;
    Clip applied_;
};

}  // namespace engine
