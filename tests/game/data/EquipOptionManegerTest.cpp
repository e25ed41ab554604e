// Equipment options: draws from a scripted random source, the option value
// table of a weapon and an armour, the bonuses built on it and the board.
#include <gtest/gtest.h>

#include "tests/game/data/SaveManegerFixture.h"

namespace {

using savetest::SaveManegerFixture;
using Equip = SaveManeger::EquipItemData;

// Code 24 adds up ("true"), every other code keeps its best ("false");
// code k is worth k/100, 2k/100, 3k/100 at levels 0..2, and code 7 0.1 and 0.3.
std::string Sheet() {
    std::string s = "ID,Overlay,Name,Lv1,Lv2,Lv3,Description,LvDescription,category";
    for (int k = 0; k < EquipOptionManeger::kOptionCodeCount; ++k) {
        const bool adds = k == 24;
        // Code 24 is worth 0.6 at level 0, so a weapon and an armour that both carry it reach 1.2
        // and exercise the cap at 1.
        const float a = k == 24 ? 0.6f : k == 7 ? 0.1f : k / 100.0f;
        const float b = k == 7 ? 0.3f : 2 * k / 100.0f;
        s += "\n" + std::to_string(k) + (adds ? ",true," : ",false,") + "効果" + std::to_string(k) + "," +
             std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(3 * k / 100.0f) + ",説明,Lv," +
             (k == 6   ? "1"
              : k == 7 ? "2"
                       : "0");
    }
    return s;
}

// Takes the code and level of each of the three slots, in slot order. A slot given as 0, 0 holds
// code 0, which is worth 0 in this sheet.
Equip Piece(int o1, int l1, int o2, int l2, int o3, int l3) {
    Equip d;
    d.name = "ヴォルンホロウ GⅠ";
    d.nowLevel = 1;
    d.limitLevel = 10;
    d.option1ID = o1, d.option1Level = l1, d.option2ID = o2, d.option2Level = l2, d.option3ID = o3, d.option3Level = l3;
    return d;
}

class EquipOptionTest : public SaveManegerFixture {
protected:
    void SetUp() override {
        SaveManegerFixture::SetUp();
        // The sheet has to be in place before the start, which loads it.
        Put(EquipOptionManeger::kOptionSheetPath, Sheet());
        StartAndSettle();
        // Drops values left in the script, so the first scripted draw of a test is the first one
        // its call receives.
        engine::Random::ClearScript();
    }
    void TearDown() override {
        // The script belongs to engine::Random and not to the fixture, so unused values would
        // otherwise reach later tests.
        engine::Random::ClearScript();
        SaveManegerFixture::TearDown();
    }
};

TEST_F(EquipOptionTest, DrawsFollowTheLevelChancesOfTheGrade) {
    // Codes run from 0 to 32, one sheet row each.
    ASSERT_EQ(equipOptions->equipItemOptionDataAll.size(), 33u);
    struct Case {
        int grade;
        float r;
        int level;
    };
    // Running sums: grade 0 0.9/1.0, grade 2 0.6/0.9/1.0, grade 4 0.1/0.6/1.0.
    for (const Case c : {Case{0, 0.9f, 0}, Case{0, 0.91f, 1}, Case{0, 1.0f, 1}, Case{2, 0.6f, 0}, Case{2, 0.61f, 1},
                         Case{2, 0.95f, 2}, Case{4, 0.1f, 0}, Case{4, 0.6f, 1}, Case{4, 1.0f, 2}}) {
        // A draw equal to a running sum still belongs to the lower level: at grade 0, 0.9 gives
        // level 0 and 0.91 gives level 1.
        engine::Random::ScriptFloats({c.r});
        EXPECT_EQ(equipOptions->EquipItemOptionLevelGet(c.grade), c.level) << c.grade << " " << c.r;
    }
    // Code, level, code, level ... in slot order.
    engine::Random::ScriptInts({5, 32, 5});
    engine::Random::ScriptFloats({0.95f, 0.0f, 0.7f});
    Equip work = Piece(0, 0, 0, 0, 0, 0);
    work.ItemGrade = 2;
    const Equip d = save->OptiondataInit(work);
    EXPECT_EQ(d, [&] {
        Equip x = Piece(5, 2, 32, 0, 5, 1);
        x.ItemGrade = 2;
        return x;
    }());
}

TEST_F(EquipOptionTest, TableFoldsWeaponAndArmourByOverlay) {
    save->weaponEquipList = {Piece(24, 0, 7, 0, 0, 0)};
    save->armorEquipList = {Piece(24, 0, 7, 1, 5, 2)};
    equipOptions->EquipOptionAllParameterInit();
    EXPECT_FLOAT_EQ(equipOptions->optionValue[24], 1.0f);  // 0.6 + 0.6, capped
    EXPECT_FLOAT_EQ(equipOptions->optionValue[7], 0.3f);   // the better of 0.1 and 0.3
    // Code 5 at level 2 is worth 3 * 5 / 100.
    EXPECT_FLOAT_EQ(equipOptions->optionValue[5], 0.15f);
    EXPECT_FLOAT_EQ(equipOptions->EquipNowOptionValueGet(0), 0.0f);
    // The damage factors are 1 - 0.3 for code 7 and 1 + 0.15 for code 5.
    EXPECT_FLOAT_EQ(equipOptions->OptionDamegeMinus(7), 0.7f);
    EXPECT_FLOAT_EQ(equipOptions->OptionDamegePlus(5), 1.15f);
    equipOptions->PlayerAtkDefEffectCheck();
    // Neither piece carries code 6. An effect number is the level plus one, so 0 is left to mean
    // no effect.
    EXPECT_EQ(equipOptions->playerAtkEffect, 0);
    EXPECT_EQ(equipOptions->playerDefEffect, 2);  // code 7 at level 1

    // The item-menu preview: the weapon at the hub's counter with the equipped armour.
    save->weaponEquipList.push_back(Piece(6, 2, 0, 0, 0, 0));
    // The counter points at the weapon just added, position 1, although position 0 is still the
    // equipped one.
    gameMaster->setCounter = 1;
    equipOptions->EquipOptionAllParameterInitWeaponItemMenu();
    EXPECT_FLOAT_EQ(equipOptions->optionValue[6], 0.18f);
    // The table is built anew, not added to: the previewed weapon has no code 24, so only the
    // armour's 0.6 remains.
    EXPECT_FLOAT_EQ(equipOptions->optionValue[24], 0.6f);
}

TEST_F(EquipOptionTest, BadIndexesAndCodesDoNotReachPastTheTables) {
    save->weaponEquipList = {Piece(5, 0, 0, 0, 0, 0), Piece(6, 0, 0, 0, 0, 0)};
    save->armorEquipList = {Piece(99, 0, -4, 1, 7, 5)};  // damaged codes and level
    // Both positions are clamped: weapon 7 becomes the last one, 1, and armour -3 becomes 0. Codes
    // 99 and -4 fall outside the table and are skipped.
    equipOptions->EquipOptionAllParameterInit(7, -3);
    EXPECT_FLOAT_EQ(equipOptions->optionValue[6], 0.06f);  // the last weapon
    EXPECT_FLOAT_EQ(equipOptions->optionValue[5], 0.0f);
    EXPECT_FLOAT_EQ(equipOptions->optionValue[7], 0.0f);  // level 5 is worth nothing
    // With no weapon there is nothing to clamp to, and the armour alone fills the table.
    save->weaponEquipList.clear();
    equipOptions->EquipOptionAllParameterInit();
    EXPECT_FLOAT_EQ(equipOptions->optionValue[6], 0.0f);
    EXPECT_EQ(equipOptions->GetEquipWeaponAddStatusTextGet(0), "");
    EXPECT_FLOAT_EQ(equipOptions->EquipOptionValueGet(40, 0), 0.0f);
    EXPECT_EQ(equipOptions->GetEquipItemOptionName(-1), "");
    EXPECT_FALSE(equipOptions->OptionCanselCheck(50));
}

TEST_F(EquipOptionTest, SpBonusLifeFactorAndStatusText) {
    save->weaponEquipList = {Piece(5, 0, 6, 1, 7, 2)};
    save->armorEquipList = {Piece(0, 0, 0, 0, 0, 0)};
    equipOptions->EquipOptionAllParameterInit();
    EXPECT_EQ(equipOptions->GetSPBonusOption(1000), 1000);  // no code 2
    EXPECT_FLOAT_EQ(equipOptions->OptionInitLifeForceCalcUP(), 1.0f);
    // Written straight into the table, since no piece here carries code 2. The bonus becomes 1000
    // * (1 + 0.5).
    equipOptions->optionValue[2] = 0.5f;
    EXPECT_EQ(equipOptions->GetSPBonusOption(1000), 1500);
    // Levels are shown from 1 although they are stored from 0, and the last line has no newline.
    EXPECT_EQ(equipOptions->GetEquipWeaponAddStatusTextGet(0), "効果5 Lv1\n効果6 Lv2\n効果7 Lv3");
    level->playerWeaponInitPower = 11;
    equipOptions->OptionInitAttackPowerUP();  // code 6 at level 1: 0.12
    // 11 * 1.12 is 12.32, and the power comes out as the whole number 12.
    EXPECT_FLOAT_EQ(level->playerWeaponInitPower, 12.0f);
}

TEST_F(EquipOptionTest, ChanceChecksDrawOnlyForHeldOptions) {
    equipOptions->optionValue.fill(0);
    // Two draws for three checks: the first check must not use one, or the last would run out of
    // scripted values.
    engine::Random::ScriptFloats({0.5f, 0.5f});
    EXPECT_FALSE(equipOptions->PLayerDamegeCanselCheck(1));  // no code 27: no draw
    equipOptions->optionValue[27] = 0.6f;
    // The draw of 0.5 is within 0.6, so the check succeeds and puts the option's name on the
    // board.
    EXPECT_TRUE(equipOptions->PLayerDamegeCanselCheck(1));
    equipOptions->optionValue[24] = 0.4f;
    // 0.5 is above 0.4. A failed check adds no line, so the board still shows only code 27.
    EXPECT_FALSE(equipOptions->OptionCanselCheck(24));
    EXPECT_EQ(equipOptions->activateMenuAllText, "効果27\n");
    // With neither code 11 nor 12 the battle start shows nothing.
    equipOptions->optionValue.fill(0);
    equipOptions->BattleStartOptionInit();
    EXPECT_EQ(equipOptions->activateMenuAllText, "効果27\n");
}

TEST_F(EquipOptionTest, BoardKeepsFiveLinesAndDropsTheOldestEveryTwoSeconds) {
    // The sixth line pushes L1 out, since the board holds five.
    for (int i = 1; i <= 6; ++i) equipOptions->ActivateMenuLinePlus("L" + std::to_string(i));
    EXPECT_EQ(equipOptions->activateMenuAllText, "L2\nL3\nL4\nL5\nL6\n");
    // Lines are dropped by the frame update, and the test sets this flag before it lets frames
    // run.
    equipOptions->startFlag = true;
    Frames(175);  // 2.92 s: the newest line is still under 3 s old
    EXPECT_EQ(equipOptions->activateMenuAllText, "L2\nL3\nL4\nL5\nL6\n");
    // 185 frames in all, about 3.08 s, which is past the 3 s mark, so L2 goes.
    Frames(10);
    EXPECT_EQ(equipOptions->activateMenuAllText, "L3\nL4\nL5\nL6\n");
    // 305 frames, about 5.08 s: the next line goes two seconds after the first drop, and just one
    // goes.
    Frames(120);
    EXPECT_EQ(equipOptions->activateMenuAllText, "L4\nL5\nL6\n");
}

}  // namespace
