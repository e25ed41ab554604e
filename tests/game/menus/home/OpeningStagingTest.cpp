// The opening's staging components on plain objects: each waits its time from
// when its object first becomes active, then does its one thing.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/menus/home/OPDelayMove.h"
#include "game/menus/home/OPObjectSetActive.h"
#include "game/menus/home/OpeningFadeControllEX.h"
#include "game/menus/home/OpeningObjectHorming.h"
#include "game/menus/home/OpeningTweenPath.h"
#include "game/menus/home/OpeningViewPoint.h"

namespace {

// Runs each staging component on an engine of its own, with no scene around it. A test makes its
// objects through Make, adds the component and fills in its fields before the first frame, so the
// component starts with the test's values. Run then moves the engine's clock on in frames of 1/60
// second, and the transform or image is read back on either side of the moment when something
// should happen.
class OpeningStagingTest : public ::testing::Test {
protected:
    engine::GameObject* Make(const char* name, engine::Vector3 at = {0, 0, 0}) {
        engine::GameObject* o = engine.world().CreateGameObject(name);
        o->transform()->SetPosition(at);
        return o;
    }
    // Time passes in whole frames only, and the added half rounds to the nearest one: 0.9 s gives
    // 54 frames and 0.52 s (31.2) gives 31. Without it, a product falling just under a whole
    // number would lose a frame.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Step(1.0f / 60);
    }
    engine::Engine engine;
};

TEST_F(OpeningStagingTest, TheClockStartsWhenTheCutIsFirstShown) {
    engine::GameObject* cut = Make("Cut");
    cut->SetActive(false);
    engine::GameObject* actor = Make("Actor");
    actor->transform()->SetParent(cut->transform());
    auto* move = actor->AddComponent<OPDelayMove>();
    move->movePos = {5, 0, 0};
    move->delayTime = 1;
    // Twice the delay passes while the parent is hidden, so a clock that ran from creation would
    // already have moved the actor.
    Run(2);
    EXPECT_EQ(actor->transform()->LocalPosition().x, 0.0f) << "the cut is not shown yet";
    cut->SetActive(true);
    Run(0.9);
    EXPECT_EQ(actor->transform()->LocalPosition().x, 0.0f);
    // 54 and 12 frames make 1.1 s since the cut was shown, just past the delay of 1 s.
    Run(0.2);
    EXPECT_EQ(actor->transform()->LocalPosition().x, 5.0f);
}

TEST_F(OpeningStagingTest, SetActiveShowsOrHidesItsTargetOnce) {
    engine::GameObject* hidden = Make("Hidden");
    hidden->SetActive(false);
    engine::GameObject* shown = Make("Shown");
    auto* hide = Make("A")->AddComponent<OPObjectSetActive>();
    hide->targetObjct = hidden;
    hide->switchF = false;
    auto* show = Make("B")->AddComponent<OPObjectSetActive>();
    // This target is given by its path and not by pointer, so both ways of naming one are covered.
    show->targetObjctPath = "Shown";
    show->switchF = false;
    show->delayTime = 0.5f;
    Run(0.3);
    EXPECT_FALSE(hidden->activeSelf()) << "hiding a hidden object changes nothing";
    EXPECT_TRUE(shown->activeSelf());
    Run(0.3);
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(OpeningStagingTest, HomingStopsWithinTwoUnitsAndOnlyInItsWindow) {
    engine::GameObject* target = Make("Target", {10, 0, 0});
    // Near stands 1.5 units from the target, inside the stopping distance from the outset; Far has
    // 10 units to go and cannot arrive in its window.
    engine::GameObject* near = Make("Near", {8.5f, 0, 0});
    engine::GameObject* far = Make("Far", {0, 0, 0});
    for (engine::GameObject* o : {near, far}) {
        auto* h = o->AddComponent<OpeningObjectHorming>();
        h->targetObject = target;
        h->speed = 2;
        h->startTime = 0.5f;
        // A length counted from the start, not a point in time: the window runs from 0.5 s to 1.5
        // s, which is what gives Far its two units of way.
        h->endTime = 1;
    }
    Run(0.4);
    EXPECT_EQ(far->transform()->Position().x, 0.0f) << "not before its start";
    Run(1.2);
    EXPECT_NEAR(far->transform()->Position().x, 2.0f, 0.1f) << "two units a second for one second";
    EXPECT_EQ(near->transform()->Position().x, 8.5f) << "already within two units";
    const float stopped = far->transform()->Position().x;
    Run(1.0);
    EXPECT_EQ(far->transform()->Position().x, stopped) << "its window has closed";
}

TEST_F(OpeningStagingTest, ViewPointDriftsSlowlyTowardItsTarget) {
    Make("Look", {10, 0, 0});
    engine::GameObject* eye = Make("Eye");
    auto* view = eye->AddComponent<OpeningViewPoint>();
    view->viewObjectPath = "Look";
    view->endTime = 10;
    Run(1.0);
    // Facing +z, the target lies 90 degrees to the right: about 2 % of it per second.
    const float turned = glm::degrees(glm::angle(eye->transform()->Rotation()));
    // Two percent of 90 degrees is 1.8, and the bounds leave room for the drift's exact course.
    EXPECT_GT(turned, 1.0f);
    EXPECT_LT(turned, 3.0f);
}

TEST_F(OpeningStagingTest, StraightPathEndsOnItsLastPoint) {
    engine::GameObject* o = Make("Walker");
    auto* path = o->AddComponent<OpeningTweenPath>();
    path->route = {{1, 0, 0}, {1, 0, 1}, {3, 0, 1}};
    path->pathType = true;
    path->moveTime = 1;
    path->delayTime = 0.5f;
    Run(0.4);
    EXPECT_EQ(o->transform()->LocalPosition(), (engine::Vector3{0, 0, 0}));
    // 1.6 s in all: the delay of 0.5 s and the move of 1 s are both over.
    Run(1.2);
    EXPECT_NEAR(o->transform()->LocalPosition().x, 3.0f, 1e-3f);
    EXPECT_NEAR(o->transform()->LocalPosition().z, 1.0f, 1e-3f);
}

TEST_F(OpeningStagingTest, FadeOutCountsFromTheStartNotFromTheFadeIn) {
    engine::GameObject* o = Make("Fade");
    auto* image = o->AddComponent<engine::Image>();
    auto* fade = o->AddComponent<OpeningFadeControllEX>();
    fade->fadeImage = image;
    fade->initColor = {0, 0, 0, 1};
    fade->startWaitTime = 0;
    fade->fadeInA = 0;
    fade->fadeInTime = 2;
    // Falls in the middle of the two-second fade-in. The end colour must cut that fade short at 1
    // s; counted from its end, it would come at 3 s.
    fade->endWaitTime = 1;
    fade->endColor = {1, 1, 1, 0.5f};
    fade->fadeOutA = 1;
    fade->fadeOutTime = 0.5f;
    Run(0.5);
    EXPECT_LT(image->color().a, 0.9f);
    // 30 and 31 frames make 61, one past the full second.
    Run(0.52);
    EXPECT_EQ(image->color().r, 1.0f) << "the end colour at one second";
    // Covers the half second in which alpha goes from the end colour's 0.5 to 1.
    Run(0.6);
    EXPECT_NEAR(image->color().a, 1.0f, 1e-3f);
}

}  // namespace
