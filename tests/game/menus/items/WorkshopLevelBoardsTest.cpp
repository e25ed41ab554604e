// The weapon and armour workshops: their opening, the level boards on the
// equipped piece's working level, the selectors stepping through the owned
// pieces, and the plain level-manager boards bounded by the level cap.
#include "game/menus/items/WorkShopWeaponLevelSelectPrintBoard.h"

#include <gtest/gtest.h>

#include "game/menus/items/EquipLevelSteps.h"
#include "game/menus/items/SettingArmorLevelSelectPrintBoard.h"
#include "game/menus/items/WorkShopArmorLevelSelectPrintBoard.h"
#include "game/menus/items/WorkShopArmorSelectPrintBoard.h"
#include "game/menus/items/WorkShopWeaponSelectPrintBoard.h"
#include "tests/game/menus/items/EquipLevelFixture.h"

namespace {

using Steps = EquipLevelSteps;

// Opens a workshop through the real UI with the first owned piece equipped, calls the boards' push
// methods directly and checks what the player would see and hear. A piece's level exists as the
// working level in `level`, as the stored level in the save entry and as text on the board, and
// the tests check that these agree after a push. The opening helpers load the equipped piece's
// parameters before the UI builds its boards, and `Rest()` separates one push from the next. The
// last test needs no workshop and puts a plain board straight on the menu canvas.
class WorkshopLevelBoardsTest : public equiptest::EquipLevelTest {
protected:
    // Gives null both when the part is not shown and when it lacks the component, so the opening
    // helpers assert on the result before a test uses it.
    template <typename T>
    T* Shown(const char* templateName) {
        engine::GameObject* o = ui->FindShownPart(templateName);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The index and then the working parameters are set first, so the boards come up showing entry
    // 0. Despite its name, `PlayerLevelSelectInit` is the call that brings up the weapon workshop.
    void OpenWeapon() {
        save->weaponEquipNumber = 0;
        save->NowWeaponParameterSet();
        ui->PlayerLevelSelectInit();
        Step(2);
        levelBoard = Shown<WorkShopWeaponLevelSelectPrintBoard>("WorkShopWeaponLevelSelectPrintBoard");
        selector = Shown<WorkShopWeaponSelectPrintBoard>("WorkShopWeaponSelectPrintBoard");
        ASSERT_TRUE(levelBoard && selector);
    }
    void OpenArmor() {
        save->armorEquipNumber = 0;
        save->NowArmorParameterSet();
        ui->WorkshopArmorInit();
        Step(2);
        armorBoard = Shown<WorkShopArmorLevelSelectPrintBoard>("WorkShopArmorLevelSelectPrintBoard");
        armorSelector = Shown<WorkShopArmorSelectPrintBoard>("WorkShopArmorSelectPrintBoard");
        ASSERT_TRUE(armorBoard && armorSelector);
    }

    // Null until the matching opening helper has run: `OpenWeapon` fills the first two pointers
    // and `OpenArmor` the last two.
    WorkShopWeaponLevelSelectPrintBoard* levelBoard = nullptr;
    WorkShopWeaponSelectPrintBoard* selector = nullptr;
    WorkShopArmorLevelSelectPrintBoard* armorBoard = nullptr;
    WorkShopArmorSelectPrintBoard* armorSelector = nullptr;
};

TEST_F(WorkshopLevelBoardsTest, TheWeaponWorkshopRaisesAndLowersTheEquippedWeapon) {
    OpenWeapon();
    EXPECT_EQ(ui->nowMenuNumber, 5);
    EXPECT_EQ(TextOf(levelBoard->weaponLevelNumTxt), "Lv 1");
    EXPECT_EQ(TextOf(levelBoard->weaponLimitLevelNumTxt), "100");
    // Exactly the price of level 2, so a successful raise must leave a balance of 0 and the next
    // raise must fail for lack of SP.
    level->expSPpoint = Cost(2);
    levelBoard->WeaponLevelUpPush();
    EXPECT_EQ(level->playerAvanceWeaponLavel, 2);
    EXPECT_EQ(LevelOf(true, 0), 2);
    EXPECT_EQ(Award(), 1);
    EXPECT_EQ(level->expSPpoint, 0);
    Step();  // the board's own check sees the stored level and keeps it
    EXPECT_EQ(levelBoard->oldLevel, 2);
    EXPECT_EQ(TextOf(levelBoard->weaponLevelNumTxt), "Lv 2");
    Rest();
    levelBoard->WeaponLevelUpPush();  // short of SP
    EXPECT_EQ(ui->SPshotegeMessage1, Local(Steps::kCannotRaise));
    EXPECT_EQ(ui->SPshotegeMessage2, Local(Steps::kShortSP) + " " + Steps::N0(Cost(3)));
    EXPECT_TRUE(Played(Steps::kRefuseSound));
    Rest();
    // Lowering pays back the price of the level given up: going from 2 to 1 returns `Cost(2)`, and
    // the award count drops back to 0. Level 1 is the floor, so the second push down is refused
    // and refunds nothing.
    levelBoard->WeaponLevelDownPush();
    EXPECT_EQ(level->playerAvanceWeaponLavel, 1);
    EXPECT_EQ(level->expSPpoint, Cost(2));
    EXPECT_EQ(Award(), 0);
    Rest();
    levelBoard->WeaponLevelDownPush();
    EXPECT_TRUE(Played(Steps::kRefuseSound));
    EXPECT_EQ(level->expSPpoint, Cost(2));
}

TEST_F(WorkshopLevelBoardsTest, TheArmourWorkshopHasItsOwnShortageLinesAndTheLimitLine) {
    OpenArmor();
    EXPECT_EQ(ui->nowMenuNumber, 10);
    // One SP below the price. The message names the full price of level 2, 15,208, and not the
    // single point that is missing.
    level->expSPpoint = Cost(2) - 1;
    armorBoard->ArmorLevelUpPush();
    EXPECT_EQ(ui->SPshotegeMessage1, Local(Steps::kShortSP));
    EXPECT_EQ(ui->SPshotegeMessage2, Local(Steps::kNeedSP) + " 15,208");
    SetEntry(false, 0, 100, 100);
    // The entry was edited directly, so its level and limit must be loaded again as working values
    // before the board is pushed.
    save->NowArmorParameterSet();
    Rest();
    // SP is still below even the price of level 2, yet the limit message appears, so the limit is
    // decided before the price.
    armorBoard->ArmorLevelUpPush();
    EXPECT_EQ(ui->SPshotegeMessage1, Local(Steps::kCannotRaise));
    EXPECT_EQ(ui->SPshotegeMessage2, Local(Steps::kAtLimit));
    EXPECT_EQ(LevelOf(false, 0), 100);
}

TEST_F(WorkshopLevelBoardsTest, TheSelectorStopsAtTheEndsAndStepsBetweenEntriesOfOneKindKeepingTheModel) {
    // The second entry must exist before the workshop opens. Its level 7 and limit 50 differ from
    // the first entry's, so the board's texts show which one is selected.
    SetEntry(true, 1, 7, 50);
    OpenWeapon();
    selector->UseWeaponPreviewPush();  // already the first
    EXPECT_EQ(save->weaponEquipNumber, 0);
    EXPECT_TRUE(Played(Steps::kRefuseSound));
    const int kind = selector->oldWeaponID;
    Rest();
    selector->UseWeaponNextPush();
    EXPECT_EQ(save->weaponEquipNumber, 1);
    EXPECT_EQ(selector->oldWeaponID, kind) << "same kind: the hand keeps its weapon";
    // No frame is stepped after the push, so the selector's push itself has to refresh the level
    // board.
    EXPECT_EQ(TextOf(levelBoard->weaponLevelNumTxt), "Lv 7");
    EXPECT_EQ(TextOf(levelBoard->weaponLimitLevelNumTxt), "50");
    Rest();
    selector->UseWeaponNextPush();  // the last
    EXPECT_EQ(save->weaponEquipNumber, 1);
    EXPECT_TRUE(Played(Steps::kRefuseSound));
}

TEST_F(WorkshopLevelBoardsTest, APlainBoardRaisesTheWorkingLevelUpToTheCapWhateverTheItemsLimit) {
    engine::GameObject* o = engine->world().CreateGameObject("PlainBoard", ui->menuCanvasObj->transform());
    auto* plain = o->AddComponent<SettingArmorLevelSelectPrintBoard>();
    Step();
    // A limit of 10 lies far below the working level set next, so the raise succeeds only if this
    // board ignores the item's limit.
    level->playerArmorLimitLevel = 10;
    level->playerAvanceDeffenceLavel = LevelManeger::kLevelCap - 1;
    // More SP than a raise could need, which leaves the level cap as the reason for the second
    // refusal.
    level->expSPpoint = int64_t{1} << 60;
    plain->ArmorLevelUpPush();
    EXPECT_EQ(level->playerAvanceDeffenceLavel, LevelManeger::kLevelCap);
    Rest();
    // Cleared by hand so that finding it set afterwards can be put down to the refused push.
    ui->SPshotegeMessageFlag = false;
    plain->ArmorLevelUpPush();
    EXPECT_EQ(level->playerAvanceDeffenceLavel, LevelManeger::kLevelCap);
    EXPECT_TRUE(ui->SPshotegeMessageFlag);
    EXPECT_TRUE(Played(Steps::kRefuseSound));
    // Unlike a raise in the weapon workshop, which took the count to 1, a raise on the plain board
    // leaves it at 0.
    EXPECT_EQ(Award(), 0);
}

}  // namespace
