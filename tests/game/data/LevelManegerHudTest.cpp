// The battle HUD of a play on the real main scene: the level text, the EXP
// gauge, the SP bonus board, the combo gauge and the option lines are all found
// when the play starts and show what the managers hand them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextReveal.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/LevelManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/controller.h"
#include "tests/engine/resources/LogCapture.h"
#include "tests/game/MainSceneFixture.h"

namespace {

class LevelManegerHudTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(Boot());
        hub = On<GameMaster>("GameMaster");
        levels = On<LevelManeger>("LevelManeger");
        options = On<EquipOptionManeger>("SaveManeger");
        ASSERT_TRUE(hub && levels && options);
        ASSERT_TRUE(ReachTopMenu(600));
        hub->waveModeFlag = 1;
        hub->SurvivalModeStart("RuinedSpire", "Area1", 3);
        Step(3);
        ASSERT_TRUE(hub->isGamePlay);
        ASSERT_TRUE(hub->playerObjectNow);
    }

    // The object of that name below the HUD canvas instance.
    engine::GameObject* Hud(const char* name) const {
        engine::Transform* t = hub->parameterCanvas ? hub->parameterCanvas->transform()->Find(name) : nullptr;
        return t ? t->gameObject() : nullptr;
    }

    engine::test::LogCapture log;
    GameMaster* hub = nullptr;
    LevelManeger* levels = nullptr;
    EquipOptionManeger* options = nullptr;
};

TEST_F(LevelManegerHudTest, APlayFindsEveryHudPart) {
    EXPECT_EQ(log.Count("LevelManeger: no HUD object"), 0u);
    EXPECT_EQ(log.Count("has no MultipleDigits"), 0u);
    EXPECT_EQ(log.Count("LevelManeger: the SP counter widget is missing"), 0u);
    EXPECT_EQ(log.Count("the scene sets no combo gauge template"), 0u);
    EXPECT_EQ(log.Count("EquipOptionManeger: no object"), 0u);
    for (const char* name : {"SpBounusBoard", "MultipleDigitsSpBounusNumText", "GetPoint1Text", "GetPoint2Text",
                             "GetRemainderNumber", "SpPointBoardRoot", "NowLevelText", "ExpSpPointGaugeImage",
                             "EquipOptionInformationBoard", "ComboGageParameter"})
        EXPECT_NE(Hud(name), nullptr) << name;
}

TEST_F(LevelManegerHudTest, TheLevelTextAndTheGaugeFollowTheGains) {
    auto* level = Hud("NowLevelText")->GetComponent<engine::Text>();
    auto* gauge = Hud("ExpSpPointGaugeImage")->GetComponent<engine::Image>();
    ASSERT_TRUE(level && gauge);
    EXPECT_EQ(level->text(), std::to_string(levels->playerBaseLavel));
    EXPECT_EQ(gauge->type, engine::ImageType::Filled);

    // A gain short of the next level fills part of the gauge.
    levels->totalSPExpPoint = 0;
    const int64_t need = levels->PlayerLevelUpExpCalc(levels->playerBaseLavel);
    const int64_t before = levels->playerBaseLavel;
    levels->ExpSPpointAddTreasureBox(need / 2);
    EXPECT_GT(gauge->fillAmount(), 0.0f);
    EXPECT_LT(gauge->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), levels->div);

    // Enough for a level: the text shows the new level and the gauge starts again.
    levels->ExpSPpointAddTreasureBox(need);
    EXPECT_EQ(levels->playerBaseLavel, before + 1);
    EXPECT_EQ(level->text(), std::to_string(before + 1));
    EXPECT_FLOAT_EQ(gauge->fillAmount(), levels->div);
    EXPECT_LT(gauge->fillAmount(), 1.0f);
}

TEST_F(LevelManegerHudTest, TheBonusBoardPopsUpWithAGainAndItsNumberFliesToTheCounter) {
    engine::GameObject* board = Hud("SpBounusBoard");
    engine::GameObject* number = Hud("MultipleDigitsSpBounusNumText");
    ASSERT_TRUE(board && number);
    EXPECT_EQ(board->transform()->LocalScale().x, 0.0f);

    levels->ExpSPBoardIn(357);
    Run(0.3);
    EXPECT_FLOAT_EQ(board->transform()->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(number->transform()->LocalScale().x, 1.0f);
    std::string shown;
    for (const char* slot : {"Point1Text", "UnitNumber1", "Point2Text", "UnitNumber2", "RemainderNumber"})
        shown += number->transform()->Find(slot)->gameObject()->GetComponent<engine::Text>()->text();
    EXPECT_EQ(shown, "357");
    for (const char* caption : {"GetPoint1Text", "GetPoint2Text", "GetRemainderNumber"}) {
        auto* reveal = Hud(caption)->GetComponent<engine::TextReveal>();
        ASSERT_NE(reveal, nullptr) << caption;
        EXPECT_TRUE(reveal->IsComplete()) << caption;  // 0.3 s of reveal have run
        EXPECT_FALSE(Hud(caption)->GetComponent<engine::Text>()->text().empty()) << caption;
    }

    // After its flight the number stands on the SP counter's board; then both go.
    Run(1.2);
    const engine::Vector3 landed = number->transform()->Position();
    const engine::Vector3 target = Hud("SpPointBoardRoot")->transform()->Position();
    EXPECT_NEAR(landed.x, target.x, 1.0f);
    EXPECT_NEAR(landed.y, target.y, 1.0f);
    Run(0.6);
    EXPECT_EQ(number->transform()->LocalScale().x, 0.0f);
    EXPECT_EQ(board->transform()->LocalScale().x, 0.0f);
}

TEST_F(LevelManegerHudTest, TheComboGaugeStandsOnTheHudAndTheHeroineFillsIt) {
    engine::GameObject* gaugeObj = Hud("ComboGageParameter");
    ASSERT_TRUE(gaugeObj);
    auto* root = engine::RectTransform::Of(gaugeObj->transform()->Parent());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->AnchoredPosition().x, -110.0f);
    EXPECT_EQ(root->AnchoredPosition().y, -201.0f);
    EXPECT_FLOAT_EQ(root->LocalScale().x, 0.9f);
    auto* heroine = hub->playerObjectNow->GetComponent<controller>();
    ASSERT_TRUE(heroine);
    EXPECT_EQ(heroine->comboGageParameter.Get(), gaugeObj->GetComponent<engine::Image>());
    EXPECT_EQ(gaugeObj->GetComponent<engine::Image>()->type, engine::ImageType::Filled);
}

TEST_F(LevelManegerHudTest, OptionLinesAppearOnTheBoardAndLeaveOldestFirst) {
    auto* text = Hud("EquipOptionInformationBoard")->GetComponentInChildren<engine::Text>(true);
    ASSERT_TRUE(text);
    EXPECT_EQ(options->EquipOptionInformationBoardTxt.Get(), text);
    EXPECT_EQ(text->text(), "");  // a new save's equipment has no option that fires at the start
    options->ActivateMenuLinePlus("Soul Drain");
    options->ActivateMenuLinePlus("Rune Guard");
    EXPECT_EQ(text->text(), "Soul Drain\nRune Guard\n");
    Run(3.5);
    EXPECT_EQ(text->text(), "Rune Guard\n");
}

}  // namespace
