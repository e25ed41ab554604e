#pragma once
// Meshes in as few draws as their order allows.
//
// Owns: the runs of the pass being drawn (consecutive meshes of one look), the
// frame's instance, vertex and index buffers they are drawn from, and the kept
// runs: merged runs whose world-space vertices stay on the GPU while their
// objects stand still, dropped once unused for kKeptRunFrames frames.
// Promises: Build keeps the items' order; small meshes of a run are merged (their
// vertices carried into world space on the CPU, one draw for the lot, which a
// software renderer handles far better than many small instances) and bigger
// ones drawn instanced; a kept run draws the same triangles the frame's buffers
// would, less the groups of faces that turn their backs on the pass's camera, and
// in a shadowed pass its blocks that no shadow can reach skip the map's lookup
// (same pixels, less work); round primitive shapes far from the camera are drawn
// coarser.
// Build and Upload go together; the runs hold until the next Build.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/GlShadowMap.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderList.h"

namespace engine {

class GlMeshPrograms;
class GlResourceCache;
class Material;
class Mesh;
struct GlFrameStats;

class GlMeshBatches {
public:
    // A merged run's world-space vertices kept on the GPU while its objects stand still.
    // Its triangles are ordered so that a camera can skip the back faces of whole
    // groups: first those drawn always, then blocks, each the faces of one facing within
    // one cell of space, sorted by how far their planes lie along that facing: the faces
    // of a block the camera sees are a prefix. Blocks no shadow can reach are drawn
    // without reading the shadow map.
    struct KeptRun {
        struct Block {
            Vector3 normal{0, 0, 0};  // towards the front side
            uint32_t firstIndex = 0;  // its triangles' indices, and their planes, start here
            uint32_t triangles = 0;
            Bounds bounds;
            GlShadowMap::Reach reach;
        };
        GLuint vao = 0, vbo = 0, ebo = 0;
        size_t count = 0;  // indices
        int64_t used = 0;  // frame it was last drawn in
        size_t alwaysIndices = 0;
        std::vector<Block> blocks;
        // Per triangle from the first block's, in index order: normal . vertex, ascending within a block.
        std::vector<float> planes;
        Vector3 centre{0, 0, 0};
        float radius = 0;
    };
    // Consecutive meshes of one look, drawn in one call.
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
        KeptRun* kept = nullptr;  // merged: drawn from kept buffers instead of the frame's
    };
    static constexpr int64_t kKeptRunFrames = 2;

    GlMeshBatches(GlResourceCache& cache, GlMeshPrograms& programs, GlFrameStats& stats);
    ~GlMeshBatches();
    GlMeshBatches(const GlMeshBatches&) = delete;
    GlMeshBatches& operator=(const GlMeshBatches&) = delete;

    bool Init();
    // Once a frame, before any Build: kept runs unused for a while go.
    void BeginFrame(int64_t frame);
    // The camera the next runs are drawn for: where it stands and whether it culls by its eye.
    void SetEye(Vector3 eye, bool perspective);

    // Runs of `opaque` items first (their count is returned), then one per blended mesh;
    // the pass's camera decides how coarse round shapes may be (plus `lodBias` levels).
    size_t Build(const RenderList::Pass& pass, const std::vector<RenderList::Item>& opaque,
                 const std::vector<RenderList::Item>& blended, int lodBias = 0);
    // Sends the frame's instances and merged vertices of the runs just built to the GPU.
    void Upload();
    const std::vector<Run>& runs() const { return runs_; }

    // The first `count` runs (the opaque ones) with their materials, into the bound target;
    // with `shadows` (the pass's prepared map), kept blocks it cannot reach skip the lookup.
    void DrawOpaque(size_t count, const GlShadowMap* shadows);
    // One run, with the program already bound (the shadow pass binds its own).
    void Draw(const Run& run, bool shadowPass);

private:
    void Append(Run& run, const RenderList::Item& item, const Mesh* mesh);
    // What identifies a merged run's vertices (0: it cannot be kept).
    static uint64_t MergedKey(const RenderList::Item* items, const Mesh* const* meshes, size_t count);
    // Copies the run just appended (its vertices from `firstVertex`) into buffers of its own.
    void KeepMerged(uint64_t key, const Run& run, size_t firstVertex, size_t vertexCount);
    void ForgetKeptRuns(bool all);
    // Adds the faces of a kept run the camera may see to the multi-draw lists: the ones
    // drawn always and every block, or only the blocks whose entry in `pick` is `want`.
    void CollectKept(const KeptRun& kept, const std::vector<uint8_t>* pick, uint8_t want);
    // Draws what was collected from the bound vertex array; false when nothing was.
    bool DrawCollected();
    // A kept run in a shadowed pass: the blocks no shadow reaches without the lookup, then the rest.
    void DrawKeptShadowed(const Run& run, const GlShadowMap& shadows);

    GlResourceCache& cache_;
    GlMeshPrograms& programs_;
    GlFrameStats& stats_;
    int64_t frame_ = 0;
    GLuint instanceVbo_ = 0;
    std::vector<float> instances_;
    GLuint mergedVao_ = 0, mergedVbo_ = 0, mergedEbo_ = 0;
    std::vector<float> mergedVertices_;  // in the vertex layout
    std::vector<uint32_t> mergedIndices_;
    std::vector<Run> runs_;
    std::vector<RenderList::Item> runItems_;  // the opaque items in run order, and the mesh drawn for each
    std::vector<const Mesh*> runMeshes_;
    std::vector<size_t> runEnds_;
    std::unordered_map<uint64_t, KeptRun> keptRuns_;
    std::vector<uint64_t> seenMerged_, lastSeenMerged_;  // merged runs made this frame and the one before
    std::vector<uint8_t> shaded_;  // per block of the kept run being drawn: whether a shadow may reach it
    std::vector<GLsizei> drawCounts_;
    std::vector<const void*> drawOffsets_;
    Vector3 eye_{0, 0, 0};
    bool perspective_ = false;  // the camera culls by its eye: kept runs may skip back faces
};

}  // namespace engine
