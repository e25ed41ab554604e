/*
 * Runs scripted touches through the engine and counts how often the flick, press and release
 * gestures call their listeners. A case queues a touch from the script's next frame, steps the
 * engine past its end and compares the counters that the subscribed lambdas raise. Cases share one
 * engine and one set of components, so a touch has to be over before the next case starts. The ray
 * cast function is shared beyond a single engine, so the fixture keeps the one it found and
 * restores it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/FlickGesture.h"
#include "engine/input/GestureLayer.h"
#include "engine/input/InputRaycaster.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PressGesture.h"
#include "engine/input/ReleaseGesture.h"
#include "engine/backend/headless/ScriptedInput.h"

namespace engine {
namespace {

class GestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        script = std::make_shared<ScriptedInput>();
        engine.System<InputSystem>().AddSource(script);
        // SetRaycast returns the function it replaces, so the current one is read by swapping in
        // an empty one and putting it straight back.
        savedRaycast = InputRaycaster::SetRaycast({});
        InputRaycaster::SetRaycast(savedRaycast);
    }
    // The physics world's ray cast comes back for the tests after these.
    void TearDown() override { InputRaycaster::SetRaycast(savedRaycast); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    Engine engine;
    std::shared_ptr<ScriptedInput> script;
    InputRaycaster::RaycastFn savedRaycast;
};

TEST_F(GestureTest, FlickNeedsDistanceWithinTheTimeWindow) {
    GameObject* cam = engine.world().CreateGameObject("TapEffectObjCamera");
    cam->AddComponent<GestureLayer>()->kind = GestureLayer::Kind::FullScreen;
    auto* flick = cam->AddComponent<FlickGesture>();
    flick->minDistance = 50;
    // At 5 px a frame, 300 px over 60 frames puts 12 * 5 = 60 px in the window, above minDistance;
    // at 4 px a frame it is 48, below it.
    flick->flickTime = 0.2f;  // 12 frames
    struct Case {
        const char* name;
        Vector2 to;
        int frames;
        FlickAxis axis;
        bool flicks;
        FlickDirection direction;
    };
    const Case cases[] = {
        {"fast and long", {200, 100}, 3, FlickAxis::Any, true, FlickDirection::Right},
        {"too short", {140, 100}, 3, FlickAxis::Any, false, FlickDirection::None},
        {"long but slow: 300 px over 60 frames leaves 60 px in the window",
         {400, 100},
         60,
         FlickAxis::Any,
         true,
         FlickDirection::Right},
        {"slower still: 240 px over 60 frames leaves 48", {340, 100}, 60, FlickAxis::Any, false, FlickDirection::None},
        {"downwards", {100, -20}, 4, FlickAxis::Any, true, FlickDirection::Down},
        {"vertical flick seen by a horizontal detector",
         {100, 300},
         3,
         FlickAxis::Horizontal,
         false,
         FlickDirection::None},
        {"diagonal counted along the horizontal", {-20, 140}, 3, FlickAxis::Horizontal, true, FlickDirection::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flick->axis = c.axis;
        int count = 0;
        Vector2 vector{0, 0};
        const int id = flick->flicked.Subscribe([&](FlickGesture& g) {
            ++count;
            vector = g.ScreenFlickVector();
        });
        // Starting at NextFrame keeps the script in step with an engine that earlier cases have
        // already advanced.
        script->AtFrame(script->NextFrame()).Drag({100, 100}, c.to, c.frames);
        Step(c.frames + 2);
        // One drag gives one call at most: the 60-frame drag covers 60 px in window after window,
        // yet must count once.
        EXPECT_EQ(count, c.flicks ? 1 : 0);
        if (c.flicks) { EXPECT_EQ(flick->Direction(), c.direction); }
        // A drag longer than the 12-frame window travels further than the window holds, so its
        // vector can't be compared with the whole path.
        if (c.flicks && c.axis == FlickAxis::Any && c.frames <= 12) { EXPECT_EQ(vector, (c.to - Vector2{100, 100})); }
        // The lambda holds references to this round's count and vector, so it must go before they
        // do, or the next flick would write to dead variables.
        flick->flicked.Unsubscribe(id);
    }
}

TEST_F(GestureTest, PressAndReleaseFollowTheEnabledLayer) {
    // The camera ray hits "Button" in the left half of the screen, nothing elsewhere.
    GameObject* button = engine.world().CreateGameObject("Button");
    GameObject* cam = engine.world().CreateGameObject("TapEffectObjCamera");
    // The lambda refers to the local button, so it must not be called once the test body ends;
    // TearDown replaces it before the engine is destroyed.
    InputRaycaster::SetRaycast([&](GameObject*, Vector2 p, uint32_t, float) -> std::optional<RaycastHitInfo> {
        if (p.x < 500) return RaycastHitInfo{button, {p.x, p.y, 0}, 1};
        return std::nullopt;
    });
    auto* objects = cam->AddComponent<GestureLayer>();
    objects->kind = GestureLayer::Kind::CameraObjects;
    auto* screen = cam->AddComponent<GestureLayer>();
    screen->kind = GestureLayer::Kind::FullScreen;
    auto* flick = cam->AddComponent<FlickGesture>();
    auto* press = button->AddComponent<PressGesture>();
    auto* release = button->AddComponent<ReleaseGesture>();
    int presses = 0, releases = 0, flicks = 0;
    const int pressId = press->pressed.Subscribe([&](PressGesture&) { ++presses; });
    release->released.Subscribe([&](ReleaseGesture&) { ++releases; });
    flick->flicked.Subscribe([&](FlickGesture&) { ++flicks; });

    struct Case {
        const char* name;
        bool objectsOn, screenOn;
        Vector2 from, to;
        int presses, releases, flicks;
    };
    // Both ends of the 100 to 400 drag lie over the button and both ends of the 600 to 900 drag
    // miss it, so the enabled layers alone decide who gets the touch.
    const Case cases[] = {
        {"object layer first: the button takes the touch, no flick", true, true, {100, 100}, {400, 100}, 1, 1, 0},
        {"a miss falls through to the screen layer", true, true, {600, 100}, {900, 100}, 0, 0, 1},
        {"object layer off: flicks anywhere", false, true, {100, 100}, {400, 100}, 0, 0, 1},
        {"screen layer off: presses only", true, false, {100, 100}, {400, 100}, 1, 1, 0},
        {"both off: nothing", false, false, {100, 100}, {400, 100}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The listeners stay subscribed through the whole table, so the counters start again from
        // zero for each case.
        presses = releases = flicks = 0;
        objects->SetEnabled(c.objectsOn);
        screen->SetEnabled(c.screenOn);
        script->AtFrame(script->NextFrame()).Drag(c.from, c.to, 2);
        Step(4);
        EXPECT_EQ(presses, c.presses);
        EXPECT_EQ(releases, c.releases);
        EXPECT_EQ(flicks, c.flicks);
    }

    // Switching the owning layer off mid-touch cancels it: no release.
    objects->SetEnabled(true);
    presses = releases = 0;
    // The finger is held for 3 frames, so it is still down when the layer goes off after one step.
    // The 4 steps that follow run past the scripted lift, which must then reach no release
    // listener.
    script->AtFrame(script->NextFrame()).Tap({100, 100}, 3);
    Step();
    EXPECT_EQ(presses, 1);
    objects->SetEnabled(false);
    Step(4);
    EXPECT_EQ(releases, 0);

    // Unsubscribed listeners hear nothing.
    objects->SetEnabled(true);
    // The layer is on again first; with it off, zero presses would say nothing about Unsubscribe.
    press->pressed.Unsubscribe(pressId);
    presses = 0;
    script->AtFrame(script->NextFrame()).Tap({100, 100}, 1);
    Step(3);
    EXPECT_EQ(presses, 0);
}

}  // namespace
}  // namespace engine
