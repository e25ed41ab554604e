/*
 * Checks the built-in shapes, meshes made at run time and the transforming of bounds. Each
 * primitive is looked up by name, compared with its expected counts and extents, and then walked
 * triangle by triangle to prove that winding and normals agree. Run-time meshes go through
 * Mesh::Create, which refuses malformed input with a null result and a log line.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "tests/engine/resources/LogCapture.h"

namespace engine {
namespace {

TEST(MeshTest, PrimitivesHaveTheExpectedSizeAndShape) {
    struct Case {
        PrimitiveType type;
        const char* name;
        // Counts follow from grids whose seam column is doubled. The sphere has 17 rings of 25
        // vertices, and 24 * 16 * 2 quad halves less 2 * 24 at the poles, where a segment needs
        // one triangle, not two: 720. The plane is 11 x 11 vertices with 10 x 10 * 2 = 200
        // triangles.
        size_t vertices;
        size_t triangles;
        Vector3 extents;
    } cases[] = {
        {PrimitiveType::Cube, "cube", 24, 12, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Quad, "Quad", 4, 2, {0.5f, 0.5f, 0}},
        {PrimitiveType::Plane, "PLANE", 121, 200, {5, 0, 5}},
        {PrimitiveType::Sphere, "sphere", 17 * 25, 24 * 16 * 2 - 2 * 24, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, "capsule", 18 * 25, 24 * 17 * 2 - 2 * 24, {0.5f, 1, 0.5f}},
        {PrimitiveType::Cylinder, "cylinder", 2 * 25 + 2 * 26, 24 * 2 + 2 * 24, {0.5f, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table mixes upper and lower case on purpose: the lookup ignores case.
        ASSERT_EQ(Mesh::PrimitiveFromName(c.name), c.type);
        auto m = Mesh::Primitive(c.type);
        ASSERT_TRUE(m);
        EXPECT_EQ(m, Mesh::Primitive(c.type)) << "made once and shared";
        EXPECT_TRUE(m->IsPrimitive());
        EXPECT_TRUE(m->Validate());
        EXPECT_EQ(m->VertexCount(), c.vertices);
        EXPECT_EQ(m->TriangleCount(), c.triangles);
        EXPECT_EQ(m->normals.size(), m->vertices.size());
        EXPECT_EQ(m->uv.size(), m->vertices.size());
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(m->bounds().extents[i], c.extents[i], 1e-5f);
            EXPECT_NEAR(m->bounds().center[i], 0.0f, 1e-5f);
        }
        // Every triangle winds so that cross(b - a, c - a) points out with its normals.
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            const Vector3 a = m->vertices[m->indices[i]], b = m->vertices[m->indices[i + 1]],
                          d = m->vertices[m->indices[i + 2]];
            const Vector3 face = glm::cross(b - a, d - a);
            // Corner normals differ on curved shapes, so their sum stands for the triangle. Only
            // the sign of the dot product matters, and a triangle without area would fail as well.
            const Vector3 n = m->normals[m->indices[i]] + m->normals[m->indices[i + 1]] + m->normals[m->indices[i + 2]];
            ASSERT_GT(glm::dot(face, n), 0.0f) << "triangle " << i / 3;
        }
    }
    EXPECT_FALSE(Mesh::PrimitiveFromName("torus").has_value());
    // The quad faces a camera looking along +z.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->normals[0], Vector3(0, 0, -1));
}

TEST(MeshTest, RunTimeMeshesAreChecked) {
    test::LogCapture log;
    const std::vector<Vector3> quad{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    // No normals are passed, so they are derived from the winding: cross({0, 1, 0}, {1, 1, 0}) is
    // {0, 0, -1}.
    auto m = Mesh::Create("floor", quad, {0, 1, 2, 0, 2, 3});
    ASSERT_TRUE(m);
    ASSERT_EQ(m->normals.size(), 4u);
    for (const Vector3& n : m->normals) EXPECT_EQ(n, Vector3(0, 0, -1));
    EXPECT_EQ(m->bounds(), Bounds::FromMinMax({0, 0, 0}, {1, 1, 0}));

    const uint64_t v = m->version();
    m->vertices[2] = {3, 3, 0};
    // Vertices are edited in place, and after this call the version has risen and the bounds
    // include the moved corner.
    m->MarkChanged();
    EXPECT_GT(m->version(), v);
    EXPECT_EQ(m->bounds().max(), Vector3(3, 3, 0));

    EXPECT_FALSE(Mesh::Create("bad index", quad, {0, 1, 4}));
    EXPECT_FALSE(Mesh::Create("not triangles", quad, {0, 1}));
    EXPECT_FALSE(Mesh::Create("short uvs", quad, {0, 1, 2}, {}, {{0, 0}}));
    EXPECT_EQ(log.Count("refused"), 3u);
    // The message gives the position in the index list, 2, and the value found there, 4, which is
    // one past the last of four vertices.
    EXPECT_EQ(log.Count("index 2 is 4 of 4 vertices"), 1u);
}

TEST(MeshTest, BoundsTransformed) {
    const Bounds unit{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    const Matrix4 m = glm::translate(Matrix4(1), Vector3{1, 2, 3}) * glm::mat4_cast(math::Euler(0, 45, 0)) *
                      glm::scale(Matrix4(1), Vector3{2, 1, 1});
    const Bounds b = unit.Transformed(m);
    EXPECT_NEAR(b.center.x, 1, 1e-5f);
    EXPECT_NEAR(b.center.z, 3, 1e-5f);
    // Scaling makes the half sizes 1 in x and 0.5 in z. Turned by 45 degrees, both add to the x
    // extent: (1 + 0.5) * 0.7071 = 1.06.
    EXPECT_NEAR(b.extents.x, 1.5f * 0.70710678f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
