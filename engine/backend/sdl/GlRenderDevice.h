#pragma once
// The windowed renderer over OpenGL 3.3 core: the frame and its passes, drawn
// by the parts below.
//
// Every camera pass of the frame's RenderList is drawn in order into the
// frame's own colour and depth target (render-texture cameras into theirs):
// opaque meshes in runs of one look (GlMeshBatches, with GlMeshPrograms), lit by
// one directional light and the ambient colour, with a hard shadow map
// (GlShadowMap) when that light casts shadows and the option allows; then
// blended meshes, sprites, particles and trails (GlEffectQuads) in their sorted
// order, merged into one draw per run of equal texture and blending; then the
// world-space canvases (GlCanvasPainter). After the passes come the screen
// canvases in sorting order and the overlay (the advert screen). GPU
// copies of textures and meshes live in GlResourceCache. The finished frame
// stays in its target, so it can be read back after the window has shown it;
// PresentTo copies it to the window. On a software renderer a frame of the
// window's own size is drawn straight into the window's back buffer instead:
// there the copy is a whole-screen pass of its own, and the back buffer keeps
// the frame after the swap (the swap copies it out), so it still reads back.
// The window's colour format rounds a rare pixel a unit apart from the target's.
#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/GlCanvasPainter.h"
#include "engine/backend/sdl/GlEffectQuads.h"
#include "engine/backend/sdl/GlFrameStats.h"
#include "engine/backend/sdl/GlMeshBatches.h"
#include "engine/backend/sdl/GlMeshPrograms.h"
#include "engine/backend/sdl/GlQuadBatch.h"
#include "engine/backend/sdl/GlResourceCache.h"
#include "engine/backend/sdl/GlShadowMap.h"
#include "engine/backend/sdl/TtfGlyphMeasurer.h"
#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderList.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Canvas;
class Light;
class RenderTexture;

class GlRenderDevice : public RenderDevice {
public:
    using Stats = GlFrameStats;
    // Runs at the end of each frame over everything else, in pixels from the bottom left.
    using Overlay = std::function<void(GlRenderDevice& device, int width, int height)>;

    // Needs the GL 3.3 core context current; ok() tells whether it could start.
    // Without fonts (null or not ok) text is not drawn.
    explicit GlRenderDevice(std::shared_ptr<TtfFonts> fonts);
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    const char* Name() const override { return "gl33"; }
    void BeginFrame(int width, int height) override;
    void DrawScene(World& world, const RenderList& list) override;
    void EndFrame() override;
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;

    // The window's drawable size, told before each frame.
    void SetWindowSize(int drawableWidth, int drawableHeight);
    // Copies the last frame to the window's back buffer (scaled when the sizes differ);
    // nothing to do when it was drawn there.
    void PresentTo(int drawableWidth, int drawableHeight);
    // Whether the last frame was drawn straight into the window's back buffer.
    bool drewIntoWindow() const { return direct_; }
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    // Overlay drawing, valid inside the overlay callback.
    void FillRect(Rect pixels, Color color);
    // `utf8` laid out in `box` (wrapped, aligned) at `pixels` per em.
    void DrawLabel(const std::string& utf8, Rect box, float pixels, Color color,
                   TextAnchor alignment = TextAnchor::MiddleCenter);

    // Whether still surfaces that no shadow can reach skip the shadow map's lookup (the
    // default; the pixels are the same either way, only the work differs).
    void SetSkipUnreachedShadowLookups(bool skip) { skipUnreached_ = skip; }

    const Stats& lastFrame() const { return last_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    int64_t frameCount() const { return frames_; }
    const std::shared_ptr<TtfGlyphMeasurer>& measurer() const;

private:
    bool Init(std::shared_ptr<TtfFonts> fonts);
    void EnsureFrameTarget(int width, int height);
    // Where the frame's passes draw: the window's back buffer or the frame's own target.
    GLuint SceneTarget() const { return direct_ ? 0 : frameFbo_; }
    void BindTarget(RenderTexture* target);
    void DrawPass(const RenderList::Pass& pass, const std::vector<Canvas*>& worldCanvases);
    // The pass's blended items in their order; meshes among them break the quad batch.
    void DrawBlended(const RenderList::Pass& pass, size_t firstBlendedRun);
    const Light* MainLight(const RenderList::Pass& pass) const;

    bool ok_ = false;
    std::string error_;
    Stats stats_, last_;
    // The parts, in the order they are made (and the reverse of the order they go).
    std::unique_ptr<GlResourceCache> cache_;
    GlQuadBatch batch_;
    std::unique_ptr<GlMeshPrograms> programs_;
    std::unique_ptr<GlMeshBatches> meshes_;
    std::unique_ptr<GlShadowMap> shadows_;
    std::unique_ptr<GlEffectQuads> effects_;
    std::unique_ptr<GlCanvasPainter> canvases_;

    GLuint frameFbo_ = 0, frameColor_ = 0, frameDepth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    int pendingWidth_ = 1, pendingHeight_ = 1;
    int frameWidth_ = 0, frameHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    bool software_ = false;
    bool windowHasDepth_ = false;  // the window's buffer has the depth and stencil of the frame's own target
    bool direct_ = false;          // the last frame was drawn into the window's back buffer
    int64_t frames_ = 0;
    int64_t frameSerial_ = 0;  // frames drawn (DrawScene calls)
    Overlay overlay_;
    Color ambient_{0.4f, 0.4f, 0.45f, 1.0f};
    bool shadowsAllowed_ = true;
    bool skipUnreached_ = true;
};

}  // namespace engine
