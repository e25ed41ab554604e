// A gesture layer over objects seen by a camera, answered by the physics world:
// a touch presses the object whose collider the camera's ray meets first,
// triggers included, within the layers the layer looks at and the camera's reach.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "PhysicsTestUtil.h"
#include "engine/backend/headless/ScriptedInput.h"
#include "engine/input/GestureLayer.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PressGesture.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;

// Stands up an orthographic camera with a gesture layer and three box colliders, sends scripted
// taps through the input system and records the name of each object whose press gesture fires.
// TouchAt plays one tap and reports who was pressed first. The checks change the mask, the camera
// and the objects one after another, so each depends on the state the ones before it left.
struct CameraRaycastHookTest : physics_test::PhysicsScene {
    void SetUp() override {
        Input::SetScreenSize(1280, 720);
        script = std::make_shared<ScriptedInput>();
        script->TouchScreen(true);
        engine.System<InputSystem>().AddSource(script);
        GameObject* camObj = Object("Cam", {0, 100, 0});
        cam = camObj->AddComponent<Camera>();
        // Orthographic rays run parallel, so two objects that share x and y lie on one line of
        // sight whatever their depth.
        cam->orthographic = true;
        cam->orthographicSize = 5;
        cam->farClipPlane = 50;
        layer = camObj->AddComponent<GestureLayer>();
        layer->kind = GestureLayer::Kind::CameraObjects;
        // Near and far buttons on one line of sight, a third aside on layer 12.
        for (const auto& [name, pos, trigger] :
             {std::tuple{"Near", Vector3{0, 100, 20}, true}, std::tuple{"Far", Vector3{0, 100, 30}, false},
              std::tuple{"Aside", Vector3{4, 102, 20}, true}}) {
            BoxCollider* box = Box(name, pos, {1, 1, 1}, trigger);
            objects[name] = box->gameObject();
            auto* press = box->gameObject()->AddComponent<PressGesture>();
            // The callback runs long after this loop, so it keeps its own string of the name.
            press->pressed.Subscribe([this, n = std::string(name)](PressGesture&) { pressed.push_back(n); });
        }
        objects["Aside"]->SetLayer(12);
        Steps(1);
    }
    Vector2 ScreenOf(const char* name) {
        const Vector3 s = cam->WorldToScreenPoint(objects[name]->transform()->Position());
        return {s.x, s.y};
    }
    std::string TouchAt(Vector2 p) {
        // Names left from an earlier touch would otherwise be taken for the answer to this one.
        pressed.clear();
        // The tap is scripted for the frame about to run, so this has to come before the steps
        // that play it.
        script->AtFrame(script->NextFrame()).Tap(p, 1, 3);
        Steps(3);
        // An empty string stands for no press at all.
        return pressed.empty() ? "" : pressed.front();
    }
    std::shared_ptr<ScriptedInput> script;
    Camera* cam = nullptr;
    GestureLayer* layer = nullptr;
    std::vector<std::string> pressed;
    std::map<std::string, GameObject*> objects;
};

TEST_F(CameraRaycastHookTest, ATouchPressesTheFirstColliderOnTheCamerasRay) {
    EXPECT_EQ(TouchAt(ScreenOf("Near")), "Near") << "the nearer of two, a trigger";
    EXPECT_EQ(TouchAt(ScreenOf("Aside")), "Aside");
    EXPECT_EQ(TouchAt({20, 20}), "") << "nothing there";

    // Only bit 12 is set, the layer given to Aside in SetUp.
    layer->layerMask = 1u << 12;
    EXPECT_EQ(TouchAt(ScreenOf("Near")), "") << "a layer the gesture layer does not look at";
    EXPECT_EQ(TouchAt(ScreenOf("Aside")), "Aside");

    // Far is not on layer 12, so the mask has to open again before it can be pressed.
    layer->layerMask = 0xFFFFFFFFu;
    objects["Near"]->SetActive(false);
    Steps(1);
    EXPECT_EQ(TouchAt(ScreenOf("Far")), "Far");
    // Far's front face is at depth 29.5, past the new reach of 25, while Near at 19.5 would still
    // be inside it.
    cam->farClipPlane = 25;
    EXPECT_EQ(TouchAt(ScreenOf("Far")), "") << "beyond the camera's reach";
    cam->SetEnabled(false);
    // Near is back and within reach, which leaves the disabled camera as the one reason for no
    // press.
    objects["Near"]->SetActive(true);
    Steps(1);
    EXPECT_EQ(TouchAt(ScreenOf("Near")), "") << "a switched-off camera sees nothing";
}

}  // namespace
