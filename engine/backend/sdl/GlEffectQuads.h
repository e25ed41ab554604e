#pragma once
// Sprites, particles and trails.
//
// Owns nothing but what it is handed: it builds camera-facing or flat quads on
// the CPU each frame and puts them into the shared quad batch.
// Promises: each item's quads go into the batch in the item's order, with the
// item's texture (the soft dot for untextured particles, white for trails) and
// blending (additive materials add, everything else blends by alpha), so that
// neighbours of one texture and blending merge into one draw.
#include "engine/backend/sdl/GlQuadBatch.h"
#include "engine/render/RenderList.h"

namespace engine {

class Camera;
class GlResourceCache;
class Material;
struct GlFrameStats;

class GlEffectQuads {
public:
    GlEffectQuads(GlQuadBatch& batch, GlResourceCache& cache, GlFrameStats& stats)
        : batch_(batch), cache_(cache), stats_(stats) {}

    void DrawSprite(const RenderList::Item& item);
    void DrawParticles(const RenderList::Item& item, const Camera& camera);
    void DrawTrail(const RenderList::Item& item, const Camera& camera);

    static GlQuadBatch::Blend BlendOf(const Material* material);

private:
    GlQuadBatch& batch_;
    GlResourceCache& cache_;
    GlFrameStats& stats_;
    std::vector<Vector3> left_, right_;  // a trail's sides, kept to spare the allocation
    std::vector<Color> colors_;
};

}  // namespace engine
