#pragma once
// The sun's hard shadow map.
//
// Owns: the map the scene samples (a depth texture), the kept map of the still
// casters (a depth buffer, made again only when those casters or the light's box
// change), the shadow programs, and a record per renderer of how long it has
// stood still and where its world bounds are.
// Promises: after Prepare the sampled map holds the depth of every caster of the
// pass as seen from the sun: the still ones copied from the kept map (only the
// tiles that moving casters dirtied the frame before, or all of it when it was
// made again), the moving ones drawn over it. The light's box follows what the
// camera sees, on a grid coarse enough that moving things inside a room do not
// move it. Prepare builds the mesh batches' runs for its own draws: the pass's
// runs are built after it. After Prepare, MayShade tells for a box of receivers
// whether anything in the map could darken it; where nothing can, a surface
// drawn without reading the map comes out the same.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderList.h"

namespace engine {

class Camera;
class GlMeshBatches;
class Light;
class Mesh;
class MeshRenderer;
class RenderSystem;
class Renderer;
struct GlFrameStats;

class GlShadowMap {
public:
    // Map sides: software renderers (llvmpipe) get the smaller one.
    static constexpr int kShadowMapSize = 2048;
    static constexpr int kSoftwareShadowMapSize = 1024;

    GlShadowMap(GlMeshBatches& batches, GlFrameStats& stats) : batches_(batches), stats_(stats) {}
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // False only when a shadow program cannot be built.
    bool Init(bool software, std::string& error);
    // Makes the maps on first use (8 MB that a scene without shadows never needs); false
    // when the driver has no usable depth target: then the scene goes unshadowed.
    bool Ready();
    bool usable() const { return sampledFbo_ != 0; }
    // The depth texture to sample, with comparison on.
    GLuint texture() const { return sampledMap_; }

    // Once a frame, before Prepare; `renderSystem` lists the casters (null: none beyond the pass's).
    void BeginFrame(int64_t frame, const RenderSystem* renderSystem);
    // Draws the map for the pass lit by `light`; returns the light's view-projection.
    Matrix4 Prepare(const RenderList::Pass& pass, const Light& light);

    // What a receiver's answer was found with; kept by whoever asks, one per receiver box.
    // Small: a room's floor keeps thousands of them.
    struct Reach {
        uint64_t boxSerial = 0;                  // the light box its cells were found for
        uint64_t keptSerial = 0;                 // the kept map the still casters' part was answered for
        int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // cells under its light-space footprint (half open)
        bool finite = true;
        bool stillShade = true;
    };
    // Whether a caster in the map prepared last could darken a surface inside `receiver`
    // (world bounds). False only where reading the map is sure to answer full light.
    bool MayShade(const Bounds& receiver, Reach& reach) const;

private:
    // The renderer's record brought up to this frame: when its pose last changed and its
    // world bounds (kept while it stands still). Made current once a frame; later calls
    // in the frame only look it up.
    struct Settle {
        uint64_t version = 0;
        int64_t since = 0;           // frame the transform last changed
        int64_t seen = 0;            // frame the record was last made current
        const Mesh* mesh = nullptr;  // what `bounds` were taken with
        uint64_t meshVersion = 0;
        Bounds bounds;
    };
    static constexpr int64_t kSettleFrames = 10;
    // The render system's mesh renderers with their records (which stay put in the map).
    struct Caster {
        MeshRenderer* renderer = nullptr;
        Settle* settle = nullptr;
    };
    // The box the map covers.
    struct LightBox {
        Matrix4 viewProjection{1.0f};
        Vector3 direction{0, -1, 0};  // the way the light travels
        Vector3 centre{0, 0, 0};
        float radius = 1;
    };
    // The sampled map, as tiles of kShadowTile texels.
    static constexpr int kShadowTile = 32;
    // Cells of kReachCell texels: where casters lie in light space, for MayShade.
    static constexpr int kReachCell = 8;

    Settle& SettleOf(const Renderer* renderer);
    Settle& Refresh(Settle& s, const Renderer* renderer);
    // Whether it has kept its pose (and mesh) for kSettleFrames.
    bool Settled(const Settle& s) const { return frame_ - s.since >= kSettleFrames; }
    // Whether a mesh renderer goes into the kept map.
    bool Still(const MeshRenderer& mr, const Settle& s, const Camera* camera, const LightBox& box) const;

    // The box around what the pass sees of the opaque scene; fills opaqueSettles_.
    LightBox BoxFor(const RenderList::Pass& pass, const Light& light);
    void ListCasters();
    // Makes the kept map again when its casters or the box changed.
    void RefreshKeptMap(const RenderList::Pass& pass, const LightBox& box);
    // The kept map into the sampled one (the dirty tiles or all of it), then the moving casters over it.
    void DrawSampledMap(const RenderList::Pass& pass, const LightBox& box);
    void MarkDirty(std::vector<uint8_t>& dirty, const Bounds& b, const Matrix4& lightViewProjection) const;
    void CopyKept(const Matrix4& lightViewProjection, const std::vector<uint8_t>& dirty);
    void ForgetOldRecords();

    // Casters (their world bounds) listed by the cells their light-space footprint covers.
    struct Binned {
        std::vector<Bounds> casters;
        std::vector<uint32_t> start, list;      // per cell c, its casters: list[start[c]] to list[start[c + 1]]
        bool everywhere = false;                // one of them has no finite footprint
        mutable std::vector<uint64_t> askedIn;  // per caster: the question it was last tested for
    };
    // The cells the light-space footprint of `b` (grown by `slack` texels) covers; false when it is not finite.
    bool CellsOf(const Bounds& b, float slack, int& x0, int& y0, int& x1, int& y1) const;
    void Bin(Binned& binned);
    // Whether a caster inside `caster` could darken a point inside `receiver`: some caster
    // point lies towards the sun from a receiver point, by more than the lookup's bias,
    // within a texel of the same place in the map.
    bool CouldShade(const Bounds& receiver, const Bounds& caster) const;
    // Whether any of the binned casters under the receiver's cells could darken it.
    bool AnyCouldShade(const Binned& binned, const Bounds& receiver, const Reach& reach) const;
    int Cells() const { return (size_ + kReachCell - 1) / kReachCell; }

    void BeginShadowDraw(GLuint fbo, const Matrix4& lightViewProjection, bool clear);
    void DrawShadowRuns(size_t count);
    int Tiles() const { return (size_ + kShadowTile - 1) / kShadowTile; }

    GlMeshBatches& batches_;
    GlFrameStats& stats_;
    int64_t frame_ = 0;
    const RenderSystem* renderSystem_ = nullptr;
    int size_ = kShadowMapSize;
    bool made_ = false;                  // Ready has tried to make the maps
    std::array<GlProgram, 2> programs_;  // instanced, merged
    GLuint sampledFbo_ = 0, sampledMap_ = 0;
    GLuint keptFbo_ = 0, keptDepth_ = 0;

    std::unordered_map<const Renderer*, Settle> settle_;
    std::vector<Caster> casters_;
    const RenderSystem* castersOf_ = nullptr;
    uint64_t castersVersion_ = 0;

    uint64_t keptKey_ = 0;
    Matrix4 keptLightViewProjection_{0.0f};
    bool keptValid_ = false;
    int64_t keptFrame_ = -1;  // frame the kept map was last made
    // Which tiles of the sampled map the moving casters drew into (so differ from the
    // kept map), and the box it was drawn for.
    std::vector<uint8_t> dirty_, dirtyNext_;
    bool sampledHoldsKept_ = false;
    Matrix4 sampledLightViewProjection_{0.0f};
    std::vector<RenderList::Item> items_;
    std::vector<RenderList::Item> slice_;  // of items_, drawn into the kept map at once
    static constexpr size_t kKeptSlice = 256;
    std::vector<Settle*> opaqueSettles_;  // per opaque item of the pass, null for what is not a mesh

    // The box and sun of the map prepared last, and what MayShade reads of it.
    LightBox box_;
    uint64_t boxSerial_ = 0;
    float biasReach_ = 0;      // along the sun: how much nearer it a caster must be to shade
    float texel_ = 0;          // a texel's side in the world
    Binned kept_;              // the kept map's casters
    uint64_t keptSerial_ = 0;  // kept_ made again
    Binned moving_;            // the casters drawn over it this frame
    mutable uint64_t question_ = 0;
    std::vector<std::array<int, 4>> rects_;  // Bin's scratch: each caster's cells
    std::vector<uint32_t> fill_;
};

}  // namespace engine
