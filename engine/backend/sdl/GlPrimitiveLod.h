#pragma once
// Coarser copies of the round stand-in shapes (sphere, capsule, cylinder) for
// objects that cover few pixels. A software renderer spends its time on
// vertices and triangles, and a capsule 40 pixels tall looks the same with a
// quarter of them. The copies have the primitives' sizes and winding.
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class GlPrimitiveLod {
public:
    static constexpr int kLevels = 3;  // 0 the primitive itself, 1 coarser, 2 coarsest

    // The mesh to draw for `mesh` at `level`; the mesh itself when it is not a round primitive or level is 0.
    static const Mesh* For(const Mesh* mesh, int level);
    // The level for an object whose bounding sphere spans `pixels` on screen.
    static int LevelForPixels(float pixels);
    // Whether the mesh is a closed stand-in shape (cube, sphere, capsule, cylinder, or a coarse copy):
    // its back faces alone give the same shadow.
    static bool IsClosed(const Mesh* mesh);

private:
    static std::shared_ptr<const Mesh> Build(PrimitiveType type, int segments, int bands);
};

}  // namespace engine
