// The shipped opening scene: its cut chart, the tap that shows and hides the
// skip button, the skip by button or input button, the fall of the master
// volume and the way on to the set-up scene, and the orientation followers.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/services/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/AudioManeger.h"
#include "game/menus/home/OpeningManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Replaces the engine of the base fixture with a fresh one that holds only the opening scene, then
// lets the film run on stepped time. The master volume and the screen size are static and outlive
// the engine, so the volume is saved before the scene loads and both are put back at the end. The
// tests read the cut counter, the active cut objects and the mixer's volume, and follow the film
// until the set-up scene is active.
class OpeningManegerTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        engine::Screen::Reset(1280, 720);
        savedMaster = AudioManeger::MasterVolume;
        engine = std::make_unique<engine::Engine>();
        ASSERT_TRUE(engine->scenes().LoadSceneImmediate(engine->world(), "Scene/OpeningScene"));
        opening = On<OpeningManeger>("OpeningManeger");
        ASSERT_TRUE(opening);
    }
    void TearDown() override {
        AudioManeger::MasterVolume = savedMaster;
        engine::Screen::Reset(1280, 720);
        MainSceneTest::TearDown();
    }
    engine::GameObject* Cut(int i) const { return opening->CutObject[static_cast<size_t>(i)].Get(); }
    // An empty slot counts as not shown, so the checks can ask about a cut without testing its
    // pointer first.
    bool Shown(int i) const { return Cut(i) && Cut(i)->activeSelf(); }
    float Master() const {
        float db = 0;
        engine::AudioMixer::Default().GetFloat("MasterVolume", db);
        return db;
    }
    // Steps until the active scene is `name` or `frames` frames have passed.
    bool StepUntilScene(const char* name, int frames) {
        // The frame limit keeps a scene change that never comes from hanging the test; the
        // comparison after the loop tells the two endings apart.
        for (int i = 0; i < frames && engine->scenes().ActiveScene() != name; ++i) Step();
        return engine->scenes().ActiveScene() == name;
    }

    OpeningManeger* opening = nullptr;
    float savedMaster = 0;
};

TEST_F(OpeningManegerTest, WithoutATapTheFilmRunsItsChartAndLeavesByItself) {
    Step();
    EXPECT_FALSE(Shown(0)) << "the first second shows no cut";
    engine::GameObject* title = opening->CutObject[OpeningManeger::kHiddenSlot].Get();
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->activeSelf());
    // The film starts after one second. The extra 0.05 s carries over: 1.05 + 4.0 = 5.05 s is just
    // past the end of cut 0, at 1 + 4.
    Run(1.05);
    EXPECT_TRUE(opening->f);
    EXPECT_TRUE(Shown(0));
    Run(4.0);  // cut 0 ends 4 s into the film
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(opening->counter, 1);
    EXPECT_FALSE(title->activeSelf());
    // Cut 13 runs from 28 s to 40 s of the film.
    Run(30.0 - 5.05);
    EXPECT_EQ(opening->counter, 13);
    EXPECT_TRUE(Shown(13));
    // Brings the clock to 77.9 s and the next run to 78.1 s, so the end is pinned from both sides:
    // neither a film that is cut short nor one that overruns passes.
    Run(78.0 - 30.0 - 0.1);
    EXPECT_FALSE(opening->Leaving());
    Run(0.2);
    EXPECT_TRUE(opening->Leaving()) << "the end of cut 22, 78 s after the scene started";
    EXPECT_EQ(opening->counter, OpeningManeger::kCutCount);
    EXPECT_NE(engine::Find("SceneDissolvesImageCanvas(Clone)"), nullptr);
    EXPECT_TRUE(StepUntilScene("Scene/SetUpScene", 70));
}

TEST_F(OpeningManegerTest, TapsToggleTheSkipButtonAndASkipLeavesForTheSetUpScene) {
    Step();
    engine::GameObject* skip = opening->skipButton.Get();
    ASSERT_TRUE(skip);
    EXPECT_FALSE(skip->activeSelf());
    opening->GameMainScenePush();  // before the film starts
    EXPECT_TRUE(skip->activeSelf());
    opening->GameMainScenePush();
    EXPECT_FALSE(skip->activeSelf());
    opening->GameMainScenePush();
    EXPECT_TRUE(skip->activeSelf());

    Run(6.0);
    // Remembered to show later that the film stands still after the skip, although 0.9 s more go
    // by.
    const int cut = opening->counter;
    EXPECT_TRUE(Shown(cut));
    // A known starting level for the fall: after 0.25 s the mixer must be below it but not yet
    // silent, and after 0.55 s in all it must have arrived.
    AudioManeger::MasterVolume = -3.0f;
    opening->StartGameMain();
    opening->StartGameMain();  // a second ask changes nothing
    Run(0.25);
    EXPECT_LT(Master(), -3.0f);
    EXPECT_GT(Master(), OpeningManeger::kSilentDb);
    Run(0.3);
    EXPECT_FLOAT_EQ(Master(), OpeningManeger::kSilentDb);
    Run(0.35);  // 0.9 s after the skip
    EXPECT_EQ(opening->counter, cut) << "the cut timer stopped with the skip";
    EXPECT_TRUE(Shown(cut)) << "the cut stays under the dissolve";
    EXPECT_EQ(engine->scenes().ActiveScene(), "Scene/OpeningScene");
    EXPECT_TRUE(StepUntilScene("Scene/SetUpScene", 20));
    EXPECT_EQ(engine::Find("OpeningManeger"), nullptr);
}

TEST_F(OpeningManegerTest, TheSkipInputButtonSkipsEvenWithTheButtonHidden) {
    // The fall starts where it should end, so the volume must not move at all; the loop below
    // checks it on each step in case it jumps up first.
    AudioManeger::MasterVolume = OpeningManeger::kSilentDb;  // sound step 0
    Run(2.0);
    auto& feed = engine->System<engine::InputSystem>().Feed();
    feed.Key(engine::KeyCode::Return, true);
    // Press and release get a step each, so that the press alone is seen for a frame and can be
    // shown not to skip.
    Step();
    EXPECT_FALSE(opening->Leaving()) << "a skip is a release";
    feed.Key(engine::KeyCode::Return, false);
    Step();
    EXPECT_TRUE(opening->Leaving());
    for (int i = 0; i < 40; ++i) {
        Step();
        EXPECT_FLOAT_EQ(Master(), OpeningManeger::kSilentDb);
    }
    EXPECT_TRUE(StepUntilScene("Scene/SetUpScene", 40));
}

TEST_F(OpeningManegerTest, TurningTheScreenSwitchesTheCutsCamerasCanvasAndCaptions) {
    Run(1.05);
    ASSERT_TRUE(Shown(0));
    engine::Camera* wide = opening->mainCamera[0].Get();
    engine::Camera* tall = opening->VerticalCamera[0].Get();
    ASSERT_TRUE(wide && tall);
    EXPECT_TRUE(wide->IsEnabled());
    EXPECT_FALSE(tall->IsEnabled());
    // Turned to portrait in the middle of a cut, so the cameras of the cut already on screen have
    // to change over, not just those of later cuts.
    engine::Screen::SetSize(720, 1280);
    Step();
    EXPECT_TRUE(opening->screenModeFlag);
    EXPECT_FALSE(wide->IsEnabled());
    EXPECT_TRUE(tall->IsEnabled());
    auto* scaler = engine::Find("OpeningCanvas")->GetComponent<engine::CanvasScaler>();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.0f);
    EXPECT_EQ(scaler->referenceResolution, (engine::Vector2{1080, 1920}));

    // Cut 3 carries a caption in both layouts: the portrait one shows, at twice its size.
    Run(7.25 - 1.05 + 0.1);
    // About 7.35 s have passed by now. The cut is asserted first because the camera and caption
    // checks below only make sense for cut 3.
    ASSERT_EQ(opening->counter, 3);
    EXPECT_TRUE(opening->VerticalCamera[3]->IsEnabled()) << "a new cut starts in the current orientation";
    engine::Transform* caption = Cut(3)->transform()->Find("Caption");
    ASSERT_TRUE(caption);
    engine::Transform* vertex = caption->Find("CaptionText")->Find("Vertex");
    engine::Transform* horizon = caption->Find("CaptionText")->Find("Horizon");
    EXPECT_EQ(vertex->LocalScale(), (engine::Vector3{2, 2, 2}));
    // The layout not in use is hidden by a scale of zero, so the scale is what tells which caption
    // shows.
    EXPECT_EQ(horizon->LocalScale(), (engine::Vector3{0, 0, 0}));
}

}  // namespace
