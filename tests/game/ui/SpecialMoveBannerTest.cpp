// The special-move name banner: its parts scale in one after another on real
// time, and its hold waits on game time, so it stands still with the move's
// time stop.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/GameMaster.h"
#include "game/player/controller.h"
#include "tests/game/ui/MenuTestScene.h"

namespace {

class SpecialMoveBannerTest : public menutest::MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        PutStandardParts();
        PutScript("Banner", "fixImage,A,0/0,0/0,dummy,dummy\nfixImage,B,0/50,0/50,dummy,dummy\n"
                            "fixImage,A,0/100,0/100,dummy,dummy\nEOF");
        Build();
        startBoard = engine.world().CreateGameObject("SurvivalModeStartBoard");
        hub->survivalModeStartBoard = startBoard;
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        MenuSceneTest::TearDown();
    }
    void RunReal(double seconds) {
        const double end = engine::Time::UnscaledTime() + seconds;
        while (engine::Time::UnscaledTime() + 1e-6 < end) Step();
    }
    engine::GameObject* startBoard = nullptr;
};

TEST_F(SpecialMoveBannerTest, PartsScaleInOneAfterAnotherOnRealTime) {
    ui->MenuPartsRead("Banner");
    ui->SpecialMovenamePartsInit();
    ASSERT_EQ(ui->menuSetObject.size(), 3u);
    // A 3D part among them is not scaled but counts in the delays.
    engine::GameObject* model = engine.world().CreateGameObject("Model(Clone)");
    ui->menuSetObject.insert(ui->menuSetObject.begin() + 1,
                             UIManeger::MenuObjectData{model, {0, 0}, {0, 0}, "3DObject"});
    engine::Time::SetTimeScale(0);  // the move's time stop
    ui->SpecialMoveNameAllScaleIn(0.13f, 5.0f, 0.0f, 0.08f);
    const auto scale = [this](size_t i) { return ui->menuSetObject[i].menuObject->transform()->LocalScale().x; };
    const auto alpha = [this](size_t i) {
        return ui->menuSetObject[i].menuObject->GetComponent<engine::CanvasGroup>()->alpha;
    };
    EXPECT_FLOAT_EQ(scale(0), 5.0f);
    EXPECT_FLOAT_EQ(alpha(0), 0.0f);
    EXPECT_FLOAT_EQ(model->transform()->LocalScale().x, 1.0f);
    // Entry 0 scales and fades from 0 to 0.13 s; entry 2 scales from 0.13 + 2 x 0.08 = 0.29 s to 0.42 s
    // and fades 0.16 s later; entry 3 starts at 0.58 + 3 x 0.08 = 0.82 s.
    RunReal(0.15);
    EXPECT_NEAR(scale(0), 1.0f, 1e-3f);
    EXPECT_NEAR(alpha(0), 1.0f, 1e-3f);
    RunReal(0.1);  // 0.25 s
    EXPECT_FLOAT_EQ(scale(2), 5.0f);
    RunReal(0.19);  // 0.44 s
    EXPECT_NEAR(scale(2), 1.0f, 1e-3f);
    EXPECT_LT(alpha(2), 0.1f);
    RunReal(0.16);  // 0.60 s
    EXPECT_NEAR(alpha(2), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scale(3), 5.0f);
    RunReal(0.4);
    EXPECT_NEAR(scale(3), 1.0f, 1e-3f);
}

TEST_F(SpecialMoveBannerTest, TheHoldStandsStillWhileTheTimeStops) {
    ui->MenuPartsRead("Banner");
    ui->SpecialMovenamePartsInit();
    startBoard->SetActive(false);
    ui->flagWowk = false;
    ui->waitTime = 0.5f;
    ui->StartRoutine(ui->SpecialMoveNameScaleOut());
    engine::Time::SetTimeScale(0);
    RunReal(2.0);
    EXPECT_FALSE(ui->menuSetObject.empty()) << "the hold waits on game time";
    engine::Time::SetTimeScale(1);
    RunFor(0.45);
    EXPECT_FALSE(ui->menuSetObject.empty());
    RunFor(0.1);
    EXPECT_TRUE(ui->menuSetObject.empty());  // every shown part goes
    startBoard->SetActive(true);
    RunFor(0.35);
    EXPECT_FALSE(startBoard->activeSelf()) << "the start board comes back as it was";
}

TEST_F(SpecialMoveBannerTest, NoBannerForADeadHeroine) {
    engine::GameObject* heroine = engine.world().CreateGameObject("Heroine");
    auto* hero = heroine->AddComponent<controller>();
    hero->SetEnabled(false);
    hero->isLife = false;
    hub->playerObjectNowScript = hero;
    ui->nowMenuNumber = 6;
    ui->SpecialMoveNameStartInit();
    EXPECT_EQ(ui->nowMenuNumber, 6);
    EXPECT_TRUE(ui->menuSetObject.empty());
}

}  // namespace
