/*
 * Makes triangle meshes in two ways: the six primitives are generated through Builder, and
 * run-time meshes are taken from a caller's arrays after Validate has passed them. Builder appends
 * vertices first and then joins them by index, reading their normals to settle the winding. Both
 * ways end by computing the bounds, which are stored and not derived on demand, so later edits to
 * the vertices need MarkChanged to refresh them.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/TextUtil.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kRoundSegments = 24;  // around the y axis
constexpr int kLatitudeBands = 16;  // pole to pole

// Collects geometry; triangles are turned to face the way their vertices'
// normals point, and slivers at the poles (zero area) are left out.
struct Builder {
    Mesh& m;
    // Grows the three arrays in step, so one index serves position, normal and uv.
    uint32_t Add(Vector3 p, Vector3 n, Vector2 t) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back(t);
        return static_cast<uint32_t>(m.vertices.size() - 1);
    }
    // The cross product's length is twice the area, and its direction is the side the triangle
    // faces. If that opposes the sum of the corner normals, swapping b and c reverses it, so
    // callers may pass corners in either order. The vertices and their normals must already be
    // added.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        // Not a test for exact zero: the sine of a float pi is only nearly 0, so a sphere's last
        // ring is a tiny circle and not a point.
        if (glm::length(face) < 1e-7f) return;
        const Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
        if (glm::dot(face, n) < 0) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    // a-b-c-d around a quad, in either direction.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // Each half is tested by itself. Where two corners meet at a pole, one half is dropped and
        // the other still closes the surface.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat rectangle of `cols` x `rows` cells centred on `c`, spanning u and v.
    void Grid(Vector3 c, Vector3 u, Vector3 v, Vector3 n, int cols, int rows) {
        // Taken before adding, so that several grids can share one mesh, as the cube's six faces
        // do.
        const uint32_t first = static_cast<uint32_t>(m.vertices.size());
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= cols; ++i) {
                const float s = static_cast<float>(i) / static_cast<float>(cols);
                const float t = static_cast<float>(j) / static_cast<float>(rows);
                Add(c + u * (s - 0.5f) + v * (t - 0.5f), n, {s, t});
            }
        const uint32_t stride = static_cast<uint32_t>(cols + 1);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                // Rows lie cols + 1 vertices apart. With 10 columns the stride is 11, so the cell
                // at j = 1, i = 2 starts at first + 13 and uses 13, 24, 25 and 14.
                const uint32_t a = first + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
                Quad(a, a + stride, a + stride + 1, a + 1);
            }
    }
    // Rings of (kRoundSegments + 1) vertices, joined band by band.
    void Ring(float y, float radius, Vector3 normalTilt, float ny, float v) {
        // The last vertex repeats the first one's position with u = 1 instead of 0; without it the
        // final segment would run the texture backwards across the seam.
        for (int l = 0; l <= kRoundSegments; ++l) {
            const float phi = 2.0f * kPi * static_cast<float>(l) / kRoundSegments;
            const Vector3 around{std::cos(phi), 0, std::sin(phi)};
            // Only normalTilt.x is read: it is the outward share of the normal and ny the vertical
            // one. If both are zero the normal falls back to straight up.
            Vector3 n = around * normalTilt.x + Vector3{0, ny, 0};
            n = glm::length(n) > 0 ? glm::normalize(n) : Vector3{0, ny >= 0 ? 1.0f : -1.0f, 0};
            Add(Vector3{around.x * radius, y, around.z * radius}, n, {static_cast<float>(l) / kRoundSegments, v});
        }
    }
    void JoinRings(uint32_t firstRing, int ringCount) {
        const uint32_t stride = kRoundSegments + 1;
        // Needs the rings to lie one after another from firstRing, in order along the surface. N
        // rings give N - 1 bands, and fewer than two give none.
        for (int k = 0; k + 1 < ringCount; ++k)
            for (uint32_t l = 0; l < kRoundSegments; ++l) {
                const uint32_t a = firstRing + static_cast<uint32_t>(k) * stride + l;
                Quad(a, a + 1, a + stride + 1, a + stride);
            }
    }
    // The rim gets vertices of its own, since the side's ring at the same place has outward
    // normals; sharing them would shade the edge as if it were rounded.
    void Cap(float y, float radius, float ny) {
        const uint32_t centre = Add({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(m.vertices.size());
        for (int l = 0; l <= kRoundSegments; ++l) {
            const float phi = 2.0f * kPi * static_cast<float>(l) / kRoundSegments;
            Add({std::cos(phi) * radius, y, std::sin(phi) * radius}, {0, ny, 0},
                {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        for (uint32_t l = 0; l < kRoundSegments; ++l) Triangle(centre, first + l, first + l + 1);
    }
};
}  // namespace

const char* Mesh::PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return "Cube";
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Capsule: return "Capsule";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Quad: return "Quad";
    }
    // Reached only by a value outside the enum.
    return "Cube";
}

std::optional<PrimitiveType> Mesh::PrimitiveFromName(std::string_view name) {
    for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                            PrimitiveType::Plane, PrimitiveType::Quad})
        if (TextUtil::EqualsIgnoreCase(name, PrimitiveName(t))) return t;
    return std::nullopt;
}

std::shared_ptr<Mesh> Mesh::Build(PrimitiveType type) {
    auto mesh = std::make_shared<Mesh>();
    Mesh& m = *mesh;
    m.name = PrimitiveName(type);
    m.primitive_ = true;
    Builder b{m};
    switch (type) {
        case PrimitiveType::Cube: {
            const std::array<Vector3, 6> normals{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
            for (const Vector3& n : normals) {
                // The face's second axis must not be parallel to its normal, or the cross product
                // would be zero and the face would vanish; the top and bottom therefore use z. For
                // n = (1, 0, 0), v is (0, 1, 0) and the cross product (0, 0, 1), a 1 x 1 face.
                const Vector3 v = std::abs(n.y) > 0.5f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
                b.Grid(n * 0.5f, glm::cross(n, v), v, n, 1, 1);
            }
            break;
        }
        case PrimitiveType::Quad: b.Grid({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1, 1); break;
        case PrimitiveType::Plane: b.Grid({0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0}, 10, 10); break;
        case PrimitiveType::Sphere: {
            for (int k = 0; k <= kLatitudeBands; ++k) {
                // Runs from 0 at the top pole to pi at the bottom. At k = 8 of 16 it is pi / 2,
                // giving y = 0, radius 0.5 and v = 0.5.
                const float theta = kPi * static_cast<float>(k) / kLatitudeBands;
                b.Ring(0.5f * std::cos(theta), 0.5f * std::sin(theta), {std::sin(theta), 0, 0}, std::cos(theta),
                       1.0f - static_cast<float>(k) / kLatitudeBands);
            }
            b.JoinRings(0, kLatitudeBands + 1);
            break;
        }
        case PrimitiveType::Capsule: {
            // Two hemispheres 1 apart; the band between the two equator rings is the straight side.
            const int half = kLatitudeBands / 2;
            for (int k = 0; k <= kLatitudeBands; ++k) {
                const float theta = kPi * static_cast<float>(k) / kLatitudeBands;
                const float centre = k <= half ? 0.5f : -0.5f;
                const float v = 1.0f - static_cast<float>(k) / kLatitudeBands;
                b.Ring(centre + 0.5f * std::cos(theta), 0.5f * std::sin(theta), {std::sin(theta), 0, 0},
                       std::cos(theta), v);
                // The second equator ring comes right after the first, which keeps the rings in
                // order for JoinRings and makes 18 of them, hence the + 2 below. Both have v =
                // 0.5, so the straight side doesn't advance v. The whole shape spans y from 1 to
                // -1.
                if (k == half) b.Ring(-0.5f, 0.5f, {1, 0, 0}, 0, v);
            }
            b.JoinRings(0, kLatitudeBands + 2);
            break;
        }
        case PrimitiveType::Cylinder: {
            // The side's rings must be the first vertices, because JoinRings is told to start at
            // 0; the caps follow.
            b.Ring(1.0f, 0.5f, {1, 0, 0}, 0, 1.0f);
            b.Ring(-1.0f, 0.5f, {1, 0, 0}, 0, 0.0f);
            b.JoinRings(0, 2);
            b.Cap(1.0f, 0.5f, 1.0f);
            b.Cap(-1.0f, 0.5f, -1.0f);
            break;
        }
    }
    m.RecalculateBounds();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    // All six are built on the first call, whichever is asked for. The enum's value is the index,
    // so the array size and the loop bound must grow with the enum.
    static const std::array<std::shared_ptr<const Mesh>, 6> all = [] {
        std::array<std::shared_ptr<const Mesh>, 6> a;
        for (int i = 0; i < 6; ++i) a[static_cast<size_t>(i)] = Build(static_cast<PrimitiveType>(i));
        return a;
    }();
    return all[static_cast<size_t>(type)];
}

// Stops at the first problem and writes `error` only then; it may be null. A mesh without indices
// passes.
bool Mesh::Validate(std::string* error) const {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const size_t n = vertices.size();
    if (indices.size() % 3 != 0) return fail(Log::Concat(indices.size(), " indices are not whole triangles"));
    if (!normals.empty() && normals.size() != n)
        return fail(Log::Concat(normals.size(), " normals for ", n, " vertices"));
    if (!uv.empty() && uv.size() != n) return fail(Log::Concat(uv.size(), " uvs for ", n, " vertices"));
    if (!colors.empty() && colors.size() != n) return fail(Log::Concat(colors.size(), " colours for ", n, " vertices"));
    // Valid indices run to n - 1: with 4 vertices, index 4 is refused.
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= n) return fail(Log::Concat("index ", i, " is ", indices[i], " of ", n, " vertices"));
    return true;
}

std::shared_ptr<Mesh> Mesh::Create(std::string name, std::vector<Vector3> vertices, std::vector<uint32_t> indices,
                                   std::vector<Vector3> normals, std::vector<Vector2> uv, std::vector<Color> colors) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    m->vertices = std::move(vertices);
    m->indices = std::move(indices);
    m->normals = std::move(normals);
    m->uv = std::move(uv);
    m->colors = std::move(colors);
    std::string err;
    // Checked before anything is computed from the arrays. They were moved in, so a refused mesh
    // takes them with it.
    if (!m->Validate(&err)) {
        Log::Warning("mesh '", m->name, "' refused: ", err);
        return nullptr;
    }
    if (m->normals.empty()) m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starts from a real vertex and not from zero, which would stretch the box of a mesh lying
    // away from the origin to include it.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{0, 0, 0});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Skips bad indices, since the public arrays may have been edited after Validate ran.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Left unnormalized so that area gives the weight: legs of 2 and 2 give length 4, legs of
        // 1 and 1 give length 1.
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) n = math::Normalize(n);
}

// Normals are left alone; after moving vertices, call RecalculateNormals first if they should
// follow.
void Mesh::MarkChanged() {
    ++version_;
    RecalculateBounds();
}

}  // namespace engine
