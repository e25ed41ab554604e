#pragma once
// What the GL renderer drew in one frame; free of GL types so benchmarks and
// tools can read it through the backend.

namespace engine {

struct GlFrameStats {
    int passes = 0;
    int drawCalls = 0;      // every glDraw* of the frame
    int meshInstances = 0;  // meshes, sprites, particle systems and trails drawn
    int instancedRuns = 0;  // mesh runs of one look (instanced or merged)
    int keptRuns = 0;       // merged runs drawn from vertices kept since an earlier frame
    int shadowMaps = 0;
    int staticShadowBuilds = 0;  // the kept part of the shadow made again
    int shadowCopies = 0;        // copies from the kept part into the sampled map (whole or tiles)
    int unshadowedBlocks = 0;    // blocks of kept runs drawn without the shadow lookup (no shadow reaches them)
    int uiGraphics = 0;
    int glyphs = 0;
};

}  // namespace engine
