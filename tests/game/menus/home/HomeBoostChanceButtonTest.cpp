// The home menu's boost-chance button on the real main scene: hidden while no
// offer is pending and no boost runs, pressable with an offer, which it opens,
// and a caption only while a boost runs.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/BlackBoard.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

class HomeBoostChanceButtonTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        Boot();
        ASSERT_TRUE(ReachTopMenu());
        ui = On<UIManeger>("UIManeger");
        board = On<BlackBoard>("GameMaster");
        ASSERT_TRUE(ui && board);
    }
    void TearDown() override {
        UIManeger::boostChanceDispFlag = false;
        MainSceneTest::TearDown();
    }
    // Opens the home menu as it stands and gives the button's group.
    engine::CanvasGroup* OpenHome() {
        ui->MenuButtonAllScaleOut("dummy");
        Run(0.5);
        ui->HomeMenuInit();
        Run(0.5);
        engine::GameObject* button = engine::Find("HomeBoostChanceButton(Clone)");
        return button ? button->GetComponent<engine::CanvasGroup>() : nullptr;
    }
    static bool Shown(const char* child) {
        const engine::GameObject* button = engine::Find("HomeBoostChanceButton(Clone)");
        const engine::Transform* t = button ? button->transform()->Find(child) : nullptr;
        return t && t->gameObject()->activeSelf();
    }
    UIManeger* ui = nullptr;
    BlackBoard* board = nullptr;
};

TEST_F(HomeBoostChanceButtonTest, ShowsTheOfferOrTheRunningBoostAndOpensTheOffer) {
    UIManeger::boostChanceDispFlag = false;
    board->BoostChanceSPgetDouble = board->BoostChanceBattleRandUp = 0;
    engine::CanvasGroup* group = OpenHome();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);

    board->BoostChanceBattleRandUp = 2;
    group = OpenHome();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_TRUE(Shown("Running"));
    EXPECT_FALSE(Shown("Offer"));

    board->BoostChanceBattleRandUp = 0;
    UIManeger::boostChanceDispFlag = true;
    group = OpenHome();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(Shown("Offer"));
    group->gameObject()->GetComponent<engine::Button>()->Press();
    Run(1.0);
    EXPECT_NE(engine::Find("BoostChanceOfferBoard(Clone)"), nullptr);
}

}  // namespace
