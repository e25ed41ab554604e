// The components that menu templates carry: the looping pulse and the 3D
// model's glide between the two orientations' poses.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "game/ui/Event3DObjectScript.h"
#include "game/ui/UIAnimationScript.h"

namespace {

// Steps the pulse and the model's glide frame by frame and checks scale and position on the way.
// The pulse test runs three pulses side by side and counts how often they grow past 1.5, which
// tells none, one and repeated apart. The glide test gives the model both orientations' data
// before its init, lets it settle, turns the screen and has the model check it. Time scale and
// screen size are shared by the whole program: the glide test restores the first itself, TearDown
// the second.
class MenuPartComponentsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Screen::Reset(1280, 720); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }
    engine::Engine engine;
};

TEST_F(MenuPartComponentsTest, APulseWithoutDelaysNeverRunsAndOneWithoutLoopsRunsOnce) {
    // The three pulses have the same size and tween times; only the two delays and the loop switch
    // differ.
    auto make = [this](float delayStart, float initdelay, bool loopOFF) {
        auto* a = engine.world().CreateGameObject("Pulse")->AddComponent<UIAnimationScript>();
        a->ScaleFlag = true;
        a->FadeOutScaleX = a->FadeOutScaleY = 2;
        a->fadeOutTime = a->fadeInTime = 0.1f;
        a->delayStart = delayStart;
        a->initdelay = initdelay;
        a->loopOFF = loopOFF;
        return a;
    };
    UIAnimationScript* never = make(0, 0, false);
    UIAnimationScript* once = make(0.2f, 0.1f, true);
    UIAnimationScript* loops = make(0.2f, 0, false);
    Step();
    float maxNever = 0, maxOnce = 0;
    int onceRises = 0, loopRises = 0;
    float lastOnce = 1, lastLoop = 1;
    // 150 frames are 2.5 s. At 0.4 s a cycle the looping pulse has time for about six rises, so
    // asking for three leaves room for its start.
    for (int f = 0; f < 150; ++f) {
        Step();
        maxNever = std::max(maxNever, never->transform()->LocalScale().x);
        const float o = once->transform()->LocalScale().x, l = loops->transform()->LocalScale().x;
        maxOnce = std::max(maxOnce, o);
        // Adds 1 only in the frame that crosses 1.5 upwards: 1.4 then 1.6 counts, 1.6 then 1.8
        // does not.
        onceRises += o > 1.5f && lastOnce <= 1.5f;
        loopRises += l > 1.5f && lastLoop <= 1.5f;
        lastOnce = o;
        lastLoop = l;
    }
    EXPECT_EQ(maxNever, 1.0f);
    EXPECT_GT(maxOnce, 1.5f);
    EXPECT_EQ(onceRises, 1);
    EXPECT_GE(loopRises, 3);  // a cycle every 0.2 s plus its 0.2 s of tweens
}

TEST_F(MenuPartComponentsTest, TheModelStartsAtItsWorldPoseGlidesAndTurnsWithTheScreen) {
    engine::GameObject* cam = engine.world().CreateGameObject("TapEffectObjCamera");
    // The model is a child of this camera, so a start pose applied as a local one would end at z
    // 10 in the world and fail the check below.
    cam->transform()->SetPosition({0, 0, 10});
    engine::GameObject* model = engine.world().CreateGameObject("Model(Clone)", cam->transform());
    auto* glide = model->AddComponent<Event3DObjectScript>();
    // The two sets end at different places and sizes, x 2 at scale 1.5 and y 3 at scale 0.5, so
    // the final pose shows which one was used.
    glide->Event3DStartSetH({1, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, 90, 0}, 1.5f);
    glide->Event3DStartSetV(0.5f, {0, 1, 0}, {0, 0, 0}, {0, 3, 0}, {0, 0, 0}, 0.5f);
    glide->Event3DmodelInit();
    EXPECT_EQ(model->transform()->Position(), (engine::Vector3{1, 0, 0}));  // world start pose
    engine::Time::SetTimeScale(0);                                          // the glide also runs in the pause menu
    // 35 frames are about 0.58 s, enough for the glide to arrive although game time stands still.
    Step(35);
    EXPECT_NEAR(model->transform()->LocalPosition().x, 2, 1e-4);
    EXPECT_NEAR(model->transform()->LocalScale().x, 1.5f, 1e-4);
    engine::Screen::SetSize(720, 1280);
    // The model is told to look at the screen; the glide to the portrait pose follows in the next
    // frames.
    glide->Event3DmodelScreenCheck();
    Step(35);
    EXPECT_NEAR(model->transform()->LocalPosition().y, 3, 1e-4);
    EXPECT_NEAR(model->transform()->LocalScale().x, 0.5f, 1e-4);
    engine::Time::SetTimeScale(1);
}

}  // namespace
