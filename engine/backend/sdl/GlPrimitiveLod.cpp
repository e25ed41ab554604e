/*
 * Generates low-detail copies of the sphere, capsule and cylinder and swaps them in for the full
 * primitives. LevelForPixels turns a size on screen into a level, and For maps a primitive and
 * that level to a copy. The copies are built together on the first lookup that needs one and are
 * held in a static table, so the raw pointers handed out stay good while the program runs. Meshes
 * are recognised by address, which is also how IsClosed knows both the primitives and their
 * copies.
 */
#include "engine/backend/sdl/GlPrimitiveLod.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

// A mesh under construction. v, n and uv run in parallel, one entry per vertex, and idx holds
// three indices into them per triangle.
struct Shape {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;

    uint32_t Add(Vector3 p, Vector3 normal, Vector2 t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // Front faces wind so that cross(b - a, c - a) points along the normals; slivers are dropped.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // The cross product's length is twice the triangle's area. At a sphere's pole a whole ring
        // falls on one point, so one of the two triangles of each quad there has next to no area
        // and is left out.
        const Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::length(face) < 1e-7f) return;
        // The summed normals tell which side is out, so callers may pass the corners in either
        // order.
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    }
    // tilt and ny are the outward and upward parts of the normal, before normalising. A side wall
    // uses 1 and 0.
    void Ring(int segments, float y, float radius, float tilt, float ny, float vCoord) {
        // One vertex more than there are segments: the last lies on the first but has u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int l = 0; l <= segments; ++l) {
            const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(l) / static_cast<float>(segments);
            const Vector3 around{std::cos(phi), 0, std::sin(phi)};
            Vector3 normal = around * tilt + Vector3{0, ny, 0};
            // A zero vector cannot be normalised, so it becomes straight up or down.
            normal = glm::length(normal) > 0 ? glm::normalize(normal) : Vector3{0, ny >= 0 ? 1.0f : -1.0f, 0};
            Add({around.x * radius, y, around.z * radius}, normal,
                {static_cast<float>(l) / static_cast<float>(segments), vCoord});
        }
    }
    // Joins rings that were added one after another from `first`, all with the same segment count.
    // With 12 segments the stride is 13, so the first quad of the second band has the corners 13,
    // 14, 27 and 26. Fewer than two rings add nothing.
    void JoinRings(int segments, uint32_t first, int rings) {
        const auto stride = static_cast<uint32_t>(segments + 1);
        for (int k = 0; k + 1 < rings; ++k)
            for (uint32_t l = 0; l < static_cast<uint32_t>(segments); ++l) {
                const uint32_t a = first + static_cast<uint32_t>(k) * stride + l;
                Triangle(a, a + 1, a + stride + 1);
                Triangle(a, a + stride + 1, a + stride);
            }
    }
    // The rim gets vertices of its own although the side has some at the same places: sharing them
    // would blend the flat and round normals and smooth the edge away.
    void Cap(int segments, float y, float radius, float ny) {
        const uint32_t centre = Add({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
        const auto first = static_cast<uint32_t>(v.size());
        for (int l = 0; l <= segments; ++l) {
            const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(l) / static_cast<float>(segments);
            Add({std::cos(phi) * radius, y, std::sin(phi) * radius}, {0, ny, 0},
                {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        for (uint32_t l = 0; l < static_cast<uint32_t>(segments); ++l) Triangle(centre, first + l, first + l + 1);
    }
};

}  // namespace

// The shapes must match the primitives they replace in size: a radius of 0.5, with the capsule and
// cylinder reaching from y = -1 to 1. A sphere of 12 segments and 8 bands has 9 rings and 12 * 2 *
// 8 - 24 = 168 triangles, the 24 being the slivers at the poles. `bands` must be even for a
// capsule, so that a ring falls on the equator, and is not used for a cylinder.
std::shared_ptr<const Mesh> GlPrimitiveLod::Build(PrimitiveType type, int segments, int bands) {
    const float pi = std::numbers::pi_v<float>;
    Shape s;
    switch (type) {
        case PrimitiveType::Sphere:
            for (int k = 0; k <= bands; ++k) {
                const float theta = pi * static_cast<float>(k) / static_cast<float>(bands);
                s.Ring(segments, 0.5f * std::cos(theta), 0.5f * std::sin(theta), std::sin(theta), std::cos(theta),
                       1.0f - static_cast<float>(k) / static_cast<float>(bands));
            }
            s.JoinRings(segments, 0, bands + 1);
            break;
        case PrimitiveType::Capsule: {
            // Two hemispheres 1 apart; the band between the equator rings is the straight side.
            const int half = bands / 2;
            for (int k = 0; k <= bands; ++k) {
                const float theta = pi * static_cast<float>(k) / static_cast<float>(bands);
                const float centre = k <= half ? 0.5f : -0.5f;
                const float vCoord = 1.0f - static_cast<float>(k) / static_cast<float>(bands);
                s.Ring(segments, centre + 0.5f * std::cos(theta), 0.5f * std::sin(theta), std::sin(theta),
                       std::cos(theta), vCoord);
                // The equator is added a second time, 1 lower, which makes bands + 2 rings in all.
                // Both have the same v, so the texture is stretched along the straight side.
                if (k == half) s.Ring(segments, -0.5f, 0.5f, 1, 0, vCoord);
            }
            s.JoinRings(segments, 0, bands + 2);
            break;
        }
        case PrimitiveType::Cylinder:
            s.Ring(segments, 1.0f, 0.5f, 1, 0, 1.0f);
            s.Ring(segments, -1.0f, 0.5f, 1, 0, 0.0f);
            s.JoinRings(segments, 0, 2);
            s.Cap(segments, 1.0f, 0.5f, 1.0f);
            s.Cap(segments, -1.0f, 0.5f, -1.0f);
            break;
        default: return nullptr;
    }
    return Mesh::Create(std::string(Mesh::PrimitiveName(type)) + " (coarse)", std::move(s.v), std::move(s.idx),
                        std::move(s.n), std::move(s.uv));
}

int GlPrimitiveLod::LevelForPixels(float pixels) {
    // Written as a negation so that NaN also gets full detail. 160 gives 0, 159 gives 1, 48 still
    // gives 1 and 47 gives 2.
    if (!(pixels < 160.0f)) return 0;
    return pixels < 48.0f ? 2 : 1;
}

namespace {
// Level 0 stays empty, since it means the primitive itself.
struct Entry {
    const Mesh* primitive;
    std::array<std::shared_ptr<const Mesh>, GlPrimitiveLod::kLevels> levels;
};
}  // namespace

const Mesh* GlPrimitiveLod::For(const Mesh* mesh, int level) {
    // Level 0 or below, null and meshes that are no primitive come back unchanged, before the
    // table is built.
    if (!mesh || level <= 0 || !mesh->IsPrimitive()) return mesh;
    // Made once per program, like the primitives themselves.
    static const std::array<Entry, 3> table = [] {
        std::array<Entry, 3> t;
        const PrimitiveType types[3] = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder};
        for (size_t i = 0; i < 3; ++i) {
            t[i].primitive = Mesh::Primitive(types[i]).get();
            t[i].levels[1] = Build(types[i], 12, 8);
            t[i].levels[2] = Build(types[i], 8, 6);
        }
        return t;
    }();
    // Levels past the coarsest use the coarsest, so a bias added to the level cannot run off the
    // array.
    const int l = level >= kLevels ? kLevels - 1 : level;
    for (const Entry& e : table)
        if (e.primitive == mesh && e.levels[static_cast<size_t>(l)]) return e.levels[static_cast<size_t>(l)].get();
    // Primitives without coarse copies, such as the cube, end here and keep their full detail.
    return mesh;
}

// Says whether a mesh is known to enclose a volume. Any other mesh counts as open, even if its
// surface happens to be closed.
bool GlPrimitiveLod::IsClosed(const Mesh* mesh) {
    if (!mesh) return false;
    static const std::array<const Mesh*, 4> closed = {
        Mesh::Primitive(PrimitiveType::Cube).get(), Mesh::Primitive(PrimitiveType::Sphere).get(),
        Mesh::Primitive(PrimitiveType::Capsule).get(), Mesh::Primitive(PrimitiveType::Cylinder).get()};
    for (const Mesh* m : closed)
        if (m == mesh) return true;
    // The coarse copies: every level of every round shape.
    for (int level = 1; level < kLevels; ++level)
        for (PrimitiveType t : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder})
            if (For(Mesh::Primitive(t).get(), level) == mesh) return true;
    return false;
}

}  // namespace engine
