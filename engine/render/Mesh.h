#pragma once
// Triangle meshes: the shared primitives (made once per program, never edited)
// and meshes built at run time from arrays (mini maps, trails of geometry).
// Triangles wind clockwise seen from their front (left-handed, +z forward), so
// cross(b - a, c - a) points out of the front face; the GL device culls with
// that winding. After editing the arrays of a run-time mesh call MarkChanged.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;   // empty or one per vertex
    std::vector<Vector2> uv;        // empty or one per vertex
    std::vector<Color> colors;      // empty or one per vertex
    std::vector<uint32_t> indices;  // three per triangle

    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    static std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);  // "cube", "Capsule", ...
    static const char* PrimitiveName(PrimitiveType type);

    // A checked run-time mesh: null (and a log line) when an index is out of
    // range, the index count is not a multiple of 3 or an attribute array has
    // the wrong length. Missing normals are computed; bounds always are.
    static std::shared_ptr<Mesh> Create(std::string name, std::vector<Vector3> vertices, std::vector<uint32_t> indices,
                                        std::vector<Vector3> normals = {}, std::vector<Vector2> uv = {},
                                        std::vector<Color> colors = {});

    bool Validate(std::string* error = nullptr) const;
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted sum of its triangles' normals.
    void RecalculateNormals();
    // Bumps the version so the device uploads the arrays again; recomputes bounds.
    void MarkChanged();

    const Bounds& bounds() const { return bounds_; }
    uint64_t version() const { return version_; }
    size_t VertexCount() const { return vertices.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    bool IsPrimitive() const { return primitive_; }

    // Owned by the render device (its buffers).
    mutable std::shared_ptr<void> deviceData;

private:
    static std::shared_ptr<Mesh> Build(PrimitiveType type);
    Bounds bounds_;
    uint64_t version_ = 1;
    bool primitive_ = false;
};

}  // namespace engine
