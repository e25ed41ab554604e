// The ring of world signs behind the tower and area selections, on the real
// main scene: built once the save is loaded, shown only on those two menus,
// turning, lifted in portrait, redrawn for a new language or world level, and
// opening the world selection once the tower selection allows it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/services/Screen.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/home/WorldBackBoard.h"
#include "game/menus/home/WorldBackBoardOrigin.h"
#include "game/menus/home/WorldBackImagePartsButton.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

class WorldSignsTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(Boot());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        save = On<SaveManeger>("SaveManeger");
        tr = On<TranslattionManeger>("TranslattionManeger");
        origin = On<WorldBackBoardOrigin>("WorldBackBoardOrigin");
        ASSERT_TRUE(hub && ui && save && tr && origin);
        ASSERT_TRUE(ReachTopMenu());
        Step();
        ASSERT_TRUE(origin->startFlag) << "the ring is built once the save is loaded";
        ring = origin->setObject.Get();
        ASSERT_TRUE(ring);
    }
    void TearDown() override {
        engine::Screen::Reset(1280, 720);
        MainSceneTest::TearDown();
    }
    WorldBackImagePartsButton* FirstSign() const {
        auto signs = ring->GetComponentsInChildren<WorldBackImagePartsButton>(true);
        return signs.empty() ? nullptr : signs[0];
    }

    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    SaveManeger* save = nullptr;
    TranslattionManeger* tr = nullptr;
    WorldBackBoardOrigin* origin = nullptr;
    engine::GameObject* ring = nullptr;
};

TEST_F(WorldSignsTest, TheRingStandsOnlyBehindTheTowerAndAreaSelections) {
    auto signs = ring->GetComponentsInChildren<WorldBackImagePartsButton>(true);
    ASSERT_EQ(signs.size(), 8u);
    const engine::Vector3 p = signs[0]->transform()->LocalPosition();
    EXPECT_NEAR(std::hypot(p.x, p.z), WorldBackBoard::kRadius, 1e-3);
    for (auto [menu, shown] : {std::pair{6, false}, std::pair{1, true}, std::pair{9, false}, std::pair{2, true}}) {
        ui->nowMenuNumber = menu;
        Step();
        EXPECT_EQ(ring->activeSelf(), shown) << "menu " << menu;
    }
    // It turns at 5 degrees a second and stands higher in portrait.
    const float before = ring->GetComponent<WorldBackBoard>()->workV31.y;
    Run(1.0);
    EXPECT_NEAR(ring->GetComponent<WorldBackBoard>()->workV31.y - before, 5.0f, 0.1f);
    EXPECT_NEAR(ring->transform()->LocalPosition().y, WorldBackBoard::kLandscapeHeight, 1e-4);
    engine::Screen::SetSize(720, 1280);
    Step(2);
    EXPECT_NEAR(ring->transform()->LocalPosition().y, WorldBackBoard::kPortraitHeight, 1e-4);
}

TEST_F(WorldSignsTest, SignsRedrawForANewLanguageOrLevelAndOpenTheWorldSelectionWhenAllowed) {
    ui->nowMenuNumber = 1;
    Step();
    WorldBackImagePartsButton* sign = FirstSign();
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->WorldText->text(), "WORLD 1");
    const auto line = [&] {
        return tr->TranslationMessageToLocal("ワールド") + " 1/" + tr->TranslationMessageToLocal("レベル") + " " +
               std::to_string(save->WorldConditionLevelDataGet(0));
    };
    EXPECT_EQ(sign->LevelText->text(), line());

    // A language chosen elsewhere shows as soon as the ring is back.
    ui->nowMenuNumber = 6;
    Step();
    hub->country = 2;
    ui->nowMenuNumber = 1;
    Step(2);
    EXPECT_EQ(sign->LevelText->text(), line());
    EXPECT_EQ(sign->countryOld, 2);
    // A new world level too.
    save->WorldConditionLevelValueDataSet(0, save->WorldConditionLevelDataGet(0) + 7);
    Step(2);
    EXPECT_EQ(sign->LevelText->text(), line());

    // Too soon after the tower selection opened: nothing; later the world selection opens.
    ui->worldSelectButtonOKflag = false;
    sign->WorldSelectMenuStart();
    Run(0.8);
    EXPECT_EQ(ui->nowMenuNumber, 1);
    ui->worldSelectButtonOKflag = true;
    sign->WorldSelectMenuStart();
    Run(0.8);
    EXPECT_EQ(ui->nowMenuNumber, 9);
    EXPECT_EQ(ui->MenuScriptName(), "WorldSelect");
}

}  // namespace
