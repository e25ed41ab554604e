#pragma once
// The windowed renderer over OpenGL 3.3 core. Every camera pass of the frame's
// RenderList is drawn in order into the frame's own colour and depth target
// (render-texture cameras into theirs): opaque meshes in instanced runs of one
// material and mesh, lit by one directional light and the ambient colour, with
// a hard shadow map when that light casts shadows and the option allows; then
// blended meshes, sprites, particles (camera-facing quads) and trails in their
// sorted order, merged into one draw per run of equal texture and blending;
// then world-space canvases. After the passes come the screen canvases in
// sorting order and the overlay (the stand-in advert screen). The finished
// frame stays in its target, so it can be read back after the window has
// shown it; PresentTo copies it to the window.
#include <epoxy/gl.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/GlFrameStats.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlQuadBatch.h"
#include "engine/backend/sdl/GlyphAtlas.h"
#include "engine/backend/sdl/TtfGlyphMeasurer.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Camera;
class Canvas;
class Image;
class Light;
class Material;
class Renderer;
class Mesh;
class MeshRenderer;
class RenderSystem;
class RenderTexture;
class Text;
class Texture;
class Transform;

class GlRenderDevice : public RenderDevice {
public:
    using Stats = GlFrameStats;
    // Runs at the end of each frame over everything else, in pixels from the bottom left.
    using Overlay = std::function<void(GlRenderDevice& device, int width, int height)>;

    // Shadow map sides: software renderers (llvmpipe) get the smaller one.
    static constexpr int kShadowMapSize = 2048;
    static constexpr int kSoftwareShadowMapSize = 1024;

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

    // Copies the last frame to the window's back buffer (scaled when the sizes differ).
    void PresentTo(int drawableWidth, int drawableHeight);
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    // Overlay drawing, valid inside the overlay callback.
    void FillRect(Rect pixels, Color color);
    // `utf8` laid out in `box` (wrapped, aligned) at `pixels` per em.
    void DrawLabel(const std::string& utf8, Rect box, float pixels, Color color,
                   TextAnchor alignment = TextAnchor::MiddleCenter);

    const Stats& lastFrame() const { return last_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    int64_t frameCount() const { return frames_; }
    const std::shared_ptr<TtfGlyphMeasurer>& measurer() const { return measurer_; }

private:
    struct GpuTexture;
    struct GpuMesh;
    // A merged run's world-space vertices kept on the GPU while its objects stand still.
    // Its triangles are ordered so that a camera can skip the back faces of whole
    // groups: first those drawn always, then groups of one facing, each sorted by how
    // far its plane lies along that facing; a group's faces the camera sees are a prefix.
    struct KeptRun {
        struct Facing {
            Vector3 normal{0, 0, 0};    // towards the front side
            std::vector<float> planes;  // per triangle: normal . vertex, ascending
            size_t firstIndex = 0;
        };
        GLuint vao = 0, vbo = 0, ebo = 0;
        size_t count = 0;  // indices
        int64_t used = 0;  // frame it was last drawn in
        size_t alwaysIndices = 0;
        std::vector<Facing> facings;
        Vector3 centre{0, 0, 0};
        float radius = 0;
    };
    static constexpr int64_t kKeptRunFrames = 2;
    // Consecutive meshes of one look. Small meshes are merged: their vertices
    // are carried into world space on the CPU and drawn in one call, which a
    // software renderer handles far better than many small instances; bigger
    // ones are drawn instanced.
    struct Run {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        bool castShadows = true;
        bool receiveShadows = true;
        bool merged = false;
        bool closed = false;  // a closed shape: the shadow pass draws its back faces only
        size_t first = 0;     // instance, or index into the merged indices
        size_t count = 0;     // instances, or merged indices
        int objects = 0;
        const KeptRun* kept = nullptr;  // merged: drawn from kept buffers instead of the frame's
    };
    static constexpr size_t kMergeVertexLimit = 64;
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
    };

    bool Init();
    void EnsureFrameTarget(int width, int height);
    void BindTarget(RenderTexture* target);

    // Textures and meshes as the GPU holds them.
    GLuint TextureId(Texture* texture);
    GpuTexture* RenderTarget(RenderTexture* rt);
    GpuMesh* MeshBuffers(const Mesh* mesh);
    GLuint MakeTexture(int width, int height, const uint8_t* rgba, bool mipmaps, bool repeat, bool nearest);

    // Camera passes.
    void DrawPass(const RenderList::Pass& pass, const std::vector<Canvas*>& worldCanvases);
    const Light* MainLight(const RenderList::Pass& pass) const;
    // Shadows: the still casters' map is kept between frames and copied in; what
    // moves is drawn over it each frame. Returns the light's view-projection.
    Matrix4 PrepareShadows(const RenderList::Pass& pass, const Light& light);
    struct Settle;
    // The renderer's record brought up to this frame: when its pose last changed and its
    // world bounds (kept while it stands still). Made current once a frame; later calls
    // in the frame only look it up.
    Settle& SettleOf(const Renderer* renderer);
    Settle& Refresh(Settle& s, const Renderer* renderer);
    // Whether it has kept its pose (and mesh) for kSettleFrames.
    bool Settled(const Settle& s) const { return frameSerial_ - s.since >= kSettleFrames; }
    void BeginShadowDraw(GLuint fbo, const Matrix4& lightViewProjection, bool clear);
    void DrawShadowRuns(size_t count);
    // Runs of `opaque` items first (their count is returned), then one per blended mesh;
    // the pass's camera decides how coarse round shapes may be (plus `lodBias` levels).
    size_t BuildRuns(const RenderList::Pass& pass, const std::vector<RenderList::Item>& opaque,
                     const std::vector<RenderList::Item>& blended, int lodBias = 0);
    void Append(Run& run, const RenderList::Item& item, const Mesh* mesh);
    // What identifies a merged run's vertices (0: it cannot be kept).
    static uint64_t MergedKey(const RenderList::Item* items, const Mesh* const* meshes, size_t count);
    // Copies the run just appended (its vertices from `firstVertex`) into buffers of its own.
    void KeepMerged(uint64_t key, const Run& run, size_t firstVertex, size_t vertexCount);
    void ForgetKeptRuns(bool all);
    // Draws a kept run without the groups of faces that turn their backs on the pass's camera.
    void DrawKeptFacing(const KeptRun& kept);
    void UploadRuns();
    void DrawRun(const Run& run, bool shadowPass);
    // Mesh programs by variant: 1 lit, 2 textured, 4 shadowed, 8 merged; made on first use.
    GlProgram* MeshProgram(int variant);
    bool UseMeshVariant(int variant);
    bool UseMaterial(const Material* material, bool blendedPass, bool merged);
    void DrawSprite(const RenderList::Item& item);
    void DrawParticles(const RenderList::Item& item, const Camera& camera);
    void DrawTrail(const RenderList::Item& item, const Camera& camera);
    static GlQuadBatch::Blend BlendOf(const Material* material);

    // Canvases.
    void DrawCanvas(Canvas* canvas, const Matrix4& viewProjection, Rect viewport, bool worldSpace);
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

    bool ok_ = false;
    std::string error_;
    std::shared_ptr<int> life_;  // GPU objects outliving the device see it expire and free nothing
    std::shared_ptr<TtfFonts> fonts_;
    std::shared_ptr<TtfGlyphMeasurer> measurer_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    struct PassLight {
        Matrix4 viewProjection{1.0f};
        Matrix4 lightViewProjection{1.0f};
        Vector3 direction{0, -1, 0};
        Vector3 color{0, 0, 0};
        float shadowStrength = 0;
        bool shadows = false;
    };
    static constexpr int kLit = 1, kTextured = 2, kShadowed = 4, kMerged = 8;
    std::array<std::unique_ptr<GlProgram>, 16> meshPrograms_;
    std::array<uint64_t, 16> programPass_{};
    uint64_t passSerial_ = 0;
    int boundVariant_ = -1;
    PassLight passLight_;
    std::array<GlProgram, 2> shadowPrograms_;  // instanced, merged
    GlQuadBatch batch_;
    GLuint instanceVbo_ = 0;
    std::vector<float> instances_;
    GLuint mergedVao_ = 0, mergedVbo_ = 0, mergedEbo_ = 0;
    std::vector<float> mergedVertices_;  // 12 floats a vertex, as the mesh buffers
    std::vector<uint32_t> mergedIndices_;
    std::vector<Run> runs_;
    std::vector<RenderList::Item> runItems_;  // the opaque items in run order, and the mesh drawn for each
    std::vector<const Mesh*> runMeshes_;
    std::vector<size_t> runEnds_;
    std::unordered_map<uint64_t, KeptRun> keptRuns_;
    std::vector<uint64_t> seenMerged_, lastSeenMerged_;  // merged runs made this frame and the one before
    std::vector<GLsizei> drawCounts_;
    std::vector<const void*> drawOffsets_;
    Vector3 passEye_{0, 0, 0};
    bool passPerspective_ = false;  // the pass's camera culls by its eye: kept runs may skip back faces
    GLuint white_ = 0, magenta_ = 0, dot_ = 0;
    GLuint frameFbo_ = 0, frameColor_ = 0, frameDepth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = kShadowMapSize;
    struct Settle {
        uint64_t version = 0;
        int64_t since = 0;           // frame the transform last changed
        int64_t seen = 0;            // frame the record was last made current
        const Mesh* mesh = nullptr;  // what `bounds` were taken with
        uint64_t meshVersion = 0;
        Bounds bounds;
    };
    static constexpr int64_t kSettleFrames = 10;
    std::unordered_map<const Renderer*, Settle> settle_;
    // The render system's mesh renderers with their records (which stay put in the map).
    struct Caster {
        MeshRenderer* renderer = nullptr;
        Settle* settle = nullptr;
    };
    std::vector<Caster> casters_;
    const RenderSystem* castersOf_ = nullptr;
    uint64_t castersVersion_ = 0;
    GLuint staticShadowFbo_ = 0, staticShadowDepth_ = 0;
    uint64_t staticShadowKey_ = 0;
    Matrix4 staticLightViewProjection_{0.0f};
    bool staticShadowValid_ = false;
    int64_t staticShadowFrame_ = -1;  // frame the kept map was last made
    // The sampled map, as tiles of kShadowTile texels: which ones the moving casters
    // drew into (so differ from the kept map), and the box it was drawn for.
    static constexpr int kShadowTile = 32;
    int ShadowTiles() const { return (shadowSize_ + kShadowTile - 1) / kShadowTile; }
    std::vector<uint8_t> shadowDirty_, shadowDirtyNext_;
    bool sampledHoldsKept_ = false;
    Matrix4 sampledLightViewProjection_{0.0f};
    std::vector<RenderList::Item> shadowItems_;
    std::vector<Settle*> opaqueSettles_;  // per opaque item of the pass, null for what is not a mesh
    int64_t frameSerial_ = 0;

    int pendingWidth_ = 1, pendingHeight_ = 1;
    int frameWidth_ = 0, frameHeight_ = 0;
    int64_t frames_ = 0;
    Overlay overlay_;
    Stats stats_, last_;

    // State of the canvas being drawn.
    RenderSystem* renderSystem_ = nullptr;
    Matrix4 uiViewProjection_{1.0f};
    Rect uiViewport_;
    bool uiWorldSpace_ = false;
    Clip appliedClip_;
    Color ambient_{0.4f, 0.4f, 0.45f, 1.0f};
    bool shadowsAllowed_ = true;
};

}  // namespace engine
