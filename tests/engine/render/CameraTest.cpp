/*
 * Checks a camera's conversions between world, viewport and screen space against points worked out
 * by hand, against their own inverses and against the projection and view matrices. Each test
 * places cameras in the world of the fixture's engine and reads results in pixels of a 1280 x 720
 * screen. Viewport points run from 0 to 1 with y growing upwards, and the z of a viewport or
 * screen point is a distance along the view axis, not a depth-buffer value. The last test checks
 * which camera counts as main and which ones are listed.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/services/Screen.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

class CameraTest : public ::testing::Test {
protected:
    // The screen size is static state that outlives a test, so it is set on both sides of each
    // one. The pixel values expected below hold only for 1280 x 720.
    void SetUp() override { Screen::Reset(1280, 720); }
    void TearDown() override { Screen::Reset(1280, 720); }
    Camera* MakeCamera(Vector3 pos, Vector3 euler, const std::string& name = "Cam") {
        GameObject* o = engine.world().CreateGameObject(name);
        o->transform()->SetPosition(pos);
        o->transform()->SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
    Engine engine;
};

TEST_F(CameraTest, PerspectiveKnownPoints) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Half the visible height at distance 10 is 10 * tan(30) = 5.77, and times the aspect of 1.78
    // the half width is 10.26. The camera's field of view is not set here, so the test also pins
    // its default of 60 degrees.
    const float top = 10.0f * std::tan(30.0f * math::Deg2Rad);  // fov 60 at distance 10
    const float aspect = 1280.0f / 720.0f;
    struct Case {
        Vector3 world;
        Vector3 viewport;
    } cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{0, top, 10}, {0.5f, 1.0f, 10}},
        {{-top * aspect, -top, 10}, {0.0f, 0.0f, 10}},
        {{top * aspect * 0.5f, 0, 10}, {0.75f, 0.5f, 10}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport, 1e-4f, "to viewport");
        // The tolerance is looser this way round because one viewport unit spans 11.5 world units
        // in height and 20.5 in width at distance 10, which magnifies rounding errors.
        ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world, 1e-3f, "to world");
    }
    ExpectNear(cam->WorldToScreenPoint({0, top, 10}), {640, 720, 10}, 1e-2f, "to screen");
}

TEST_F(CameraTest, RoundTripsPerspectiveAndOrthographic) {
    struct Setup {
        bool ortho;
        Vector3 pos;
        Vector3 euler;
        Rect rect;
    } setups[] = {
        {false, {0, 8, -6}, {50, 20, 0}, {0, 0, 1, 1}},
        {true, {3, 2, 1}, {0, -90, 0}, {0, 0, 1, 1}},
        {false, {-2, 1, 4}, {10, 200, 5}, {0.5f, 0.25f, 0.5f, 0.5f}},
        {true, {0, 10, 0}, {90, 0, 0}, {0, 0, 0.5f, 1}},
    };
    // With the half-size rects some of these points fall outside the camera's own area: {100, 600}
    // lies left of a rect that starts at pixel 640. They must still round-trip, so the conversions
    // may not clamp.
    const Vector3 screens[] = {{0, 0, 1}, {640, 360, 5}, {1279, 719, 20}, {100, 600, 0.5f}, {900, 50, 300}};
    for (const Setup& s : setups) {
        Camera* cam = MakeCamera(s.pos, s.euler);
        cam->orthographic = s.ortho;
        cam->orthographicSize = 4;
        cam->rect = s.rect;
        for (const Vector3& p : screens) {
            const Vector3 world = cam->ScreenToWorldPoint(p);
            // The allowed error grows with distance: 0.02 pixels up to z = 10, then in proportion,
            // so 0.6 pixels at z = 300.
            ExpectNear(cam->WorldToScreenPoint(world), p, 2e-2f * std::max(1.0f, p.z / 10.0f), "screen round trip");
            const Vector3 vp = cam->ScreenToViewportPoint(p);
            ExpectNear(cam->ViewportToScreenPoint(vp), p, 1e-3f, "viewport round trip");
            // The z of a screen point is the distance along the view axis.
            EXPECT_NEAR(glm::dot(world - s.pos, cam->transform()->Forward()), p.z, 1e-3f * std::max(1.0f, p.z));
        }
        engine.world().DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, OrthographicSizeAndViewportRect) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 5;
    cam->rect = {0.5f, 0, 0.5f, 1};  // right half: 640 x 720
    EXPECT_EQ(cam->pixelWidth(), 640);
    EXPECT_NEAR(cam->aspect(), 640.0f / 720.0f, 1e-6f);
    // The half height is 5 and the aspect is that of the rect, 640 / 720, so the half width is
    // 4.44. The camera stands at z = -10, which makes the view distance of points at z = 0 equal
    // to 10.
    const float halfWidth = 5.0f * 640.0f / 720.0f;
    ExpectNear(cam->WorldToViewportPoint({halfWidth, 5, 0}), {1, 1, 10}, 1e-5f, "corner");
    // The rect starts at pixel 640 and is 640 wide, so its centre is 640 + 320 = 960.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {960, 360, 10}, 1e-3f, "centre of the right half");
}

TEST_F(CameraTest, ProjectionMatchesConversionsInClipSpace) {
    // A GL device uses projection * view directly; it must agree with the conversions.
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera({1, 2, 3}, {15, 40, 0});
        cam->orthographic = ortho;
        const Vector3 world{4, 1, 12};
        const Vector4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vector4(world, 1);
        // Dividing by w gives coordinates from -1 to 1, which * 0.5 + 0.5 below maps to the
        // viewport's 0 to 1. For the orthographic camera w is 1 and the division changes nothing.
        const Vector3 ndc = Vector3(clip) / clip.w;
        const Vector3 vp = cam->WorldToViewportPoint(world);
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, vp.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, vp.y, 1e-4f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
        // Depth grows away from the camera (near -1, far +1).
        const Vector3 farther = world + cam->transform()->Forward() * 5.0f;
        const Vector4 clip2 = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vector4(farther, 1);
        EXPECT_GT(clip2.z / clip2.w, ndc.z);
        engine.world().DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ScreenPointToRay) {
    Camera* cam = MakeCamera({0, 5, 0}, {90, 0, 0});  // looking straight down
    Ray centre = cam->ScreenPointToRay({640, 360, 0});
    ExpectNear(centre.direction, {0, -1, 0}, 1e-5f, "centre looks down");
    // The ray starts on the near plane rather than at the camera's position.
    EXPECT_NEAR(centre.origin.y, 5.0f - cam->nearClipPlane, 1e-4f);
    // The ray through the top edge leans forward by half the field of view.
    Ray topRay = cam->ScreenPointToRay({640, 720, 0});
    EXPECT_NEAR(std::acos(glm::dot(topRay.direction, Vector3{0, -1, 0})) * math::Rad2Deg, 30.0f, 1e-2f);
    // Pitched down by 90 degrees, the camera has world +z as its up direction, so the top of the
    // screen leans that way.
    EXPECT_GT(topRay.direction.z, 0);
    EXPECT_NEAR(glm::length(topRay.direction), 1.0f, 1e-5f);
    // Where the ray meets the ground is the screen point's world point.
    const float t = -topRay.origin.y / topRay.direction.y;
    const Vector3 hit = topRay.origin + topRay.direction * t;
    // The expected z is 5, the camera's height above the ground along its view axis, although the
    // slanted ray itself travels further.
    ExpectNear(cam->WorldToScreenPoint(hit), {640, 720, 5}, 1e-2f, "hit back on screen");

    cam->orthographic = true;
    Ray o = cam->ScreenPointToRay({1280, 360, 0});
    ExpectNear(o.direction, {0, -1, 0}, 1e-5f, "orthographic rays are parallel");
    EXPECT_NEAR(o.origin.x, cam->orthographicSize * 1280.0f / 720.0f, 1e-4f);
}

TEST_F(CameraTest, MainAndAllCameras) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = MakeCamera({0, 0, 0}, {0, 0, 0}, "UICamera");
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0}, "Main1");
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0}, "Main2");
    first->gameObject()->SetTag("MainCamera");
    second->gameObject()->SetTag("MainCamera");
    // The camera made first has no tag and is passed over. Of the two tagged ones the earlier
    // wins.
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // The list takes untagged cameras too, leaves out disabled ones and keeps the order of
    // creation. An inactive object removes its camera in the same way, as the lines below show.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, second}));
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{ui});
}

}  // namespace
}  // namespace engine
