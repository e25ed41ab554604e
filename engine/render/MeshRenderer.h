#pragma once
// Draws one mesh with one material at its object's transform. This one
// component holds the mesh too (there is no separate mesh filter): a template
// writes {"type": "MeshRenderer", "mesh": "capsule", "color": [1, 0, 0, 1]}.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer();

    std::shared_ptr<const Mesh> mesh;
    // A primitive by name ("cube", "sphere", "capsule", "cylinder", "plane", "quad");
    // an unknown name is logged and leaves no mesh.
    void SetMesh(const std::string& primitive);
    void SetMesh(PrimitiveType type) { mesh = Mesh::Primitive(type); }

    Bounds WorldBounds() const override;
    bool IsEmpty() const override { return !mesh || mesh->indices.empty(); }

private:
    // The world box as last computed, good while the transform's version and
    // the mesh's own box are those it was computed from.
    struct BoundsCache {
        uint64_t transformAt = 0;
        Bounds local;
        Bounds bounds;
    };
    mutable BoundsCache worldBounds_;
};

}  // namespace engine
