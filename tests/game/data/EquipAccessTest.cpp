// Equipment accessors: reads and changes of single entries, stepping the
// equipped piece, tints, gear slots, bad positions, and both lists through a
// store and reload.
#include <gtest/gtest.h>

#include "tests/game/data/SaveManegerFixture.h"

namespace {

using savetest::SaveManegerFixture;
using Equip = SaveManeger::EquipItemData;

Equip Piece(int id, const char* name, int64_t level, int64_t limit, int grade) {
    Equip d;
    d.ID = id;
    d.name = name;
    d.nowLevel = level;
    d.limitLevel = limit;
    d.attackPower = 11;
    d.ItemGrade = grade;
    d.SMGspeed = 1.25f;
    // Option levels count from 0, so the three options sit at the first, second and third level.
    d.option1ID = 5, d.option1Level = 0, d.option2ID = 6, d.option2Level = 1, d.option3ID = 7, d.option3Level = 2;
    return d;
}

class EquipAccessTest : public SaveManegerFixture {
protected:
    void SetUp() override {
        SaveManegerFixture::SetUp();
        // The start comes first, so the lists set below replace whatever it left in the save.
        StartAndSettle();
        // The IDs 0, 2, 1 differ from the positions 0, 1, 2 on purpose of telling them apart:
        // position 2 is 丙 at level 1, while ID 2 is 乙 at level 50. The accessors in these tests
        // take positions.
        save->weaponEquipList = {Piece(0, "甲", 100, 100, 0), Piece(2, "乙", 50, 100, 4), Piece(1, "丙", 1, 10, 1)};
        save->armorEquipList = {Piece(0, "鎧", 7, 10, 0)};
        save->weaponEquipNumber = 0;
        save->armorEquipNumber = 0;
    }
};

TEST_F(EquipAccessTest, StepsStopAtTheEndsAndHandOverTheNewPiece) {
    // A marker no weapon level matches, so a refused step that still handed over a level would
    // show.
    level->playerAvanceWeaponLavel = -1;
    save->NowWeaponNumberMinus();
    EXPECT_EQ(save->weaponEquipNumber, 0);
    EXPECT_EQ(level->playerAvanceWeaponLavel, -1);  // untouched by a refused step
    save->NowWeaponNumberPlus();
    // A step that succeeds also hands the new piece to the level object: 乙 with level 50 and limit
    // 100.
    EXPECT_EQ(save->weaponEquipNumber, 1);
    EXPECT_EQ(level->playerAvanceWeaponLavel, 50);
    EXPECT_EQ(level->playerWeaponLimitLevel, 100);
    save->NowArmorNumberPlus();  // only one armour
    EXPECT_EQ(save->armorEquipNumber, 0);
}

TEST_F(EquipAccessTest, ChangesAreNotClamped) {
    // Raising the limit leaves the level alone.
    save->NowWeaponLimitLevelAdd(10);
    EXPECT_EQ(save->NowWeaponLimitLevelGet(), 110);
    EXPECT_EQ(save->NowWeaponLevelGet(), 100);
    // 150 is stored as given, although the limit of the piece at position 2 is 10.
    save->TargetWeaponLevelSet(2, 150);
    EXPECT_EQ(save->targetWeaponLeveNumlGet(2), 150);
    EXPECT_EQ(save->targetWeaponLevelGet(2), "150");
    // The getter returns a copy, so changing ids[0] has no effect on the save until the list is
    // handed back through targetWeaponOptionIDSet.
    std::vector<int> ids = save->targetWeaponOptionID(1);
    ids[0] = 30;
    EXPECT_EQ(save->targetWeaponOptionID(1), (std::vector<int>{5, 6, 7}));
    save->targetWeaponOptionIDSet(1, ids);
    save->targetWeaponOptionValueSet(1, {2, 2, 2});
    EXPECT_EQ(save->targetWeaponOptionID(1), (std::vector<int>{30, 6, 7}));
    EXPECT_EQ(save->targetWeaponOptionValue(1), (std::vector<int>{2, 2, 2}));
    // Later pieces move up by one, so position 0 now names 乙.
    save->EraseWeaponEquipData(0);
    EXPECT_EQ(save->WeaponEquipCountGet(), 2);
    EXPECT_EQ(save->targetWeaponNameOnlyGet(0), "乙");
}

TEST_F(EquipAccessTest, NamesTintsFogAndItemIds) {
    // The shown name is the name followed by + and the level.
    EXPECT_EQ(save->NowArmorNameGet(), "鎧+7");
    EXPECT_FLOAT_EQ(save->TargetWeaponFogMaxSizeGet(1), 0.6f);  // 50 / 100 × 1.2
    EXPECT_EQ(save->TargetWeaponUVcolorGet(1), "#FFA400FF");
    EXPECT_EQ(save->NowWeaponUVcolorGet(), "#00000000");
    EXPECT_EQ(save->NowWeaponFogColorGet(), "#00000000");
    EXPECT_EQ(save->ItemPreviewWeaponFogColorGet(1, 4), "#000000CB");
    EXPECT_FLOAT_EQ(save->ItemPreviewWeaponFogMaxSizeGet(1, 2), 0.04f);
    // Equals the SMGspeed of 1.25 that Piece gives the equipped weapon.
    EXPECT_FLOAT_EQ(save->SPecialMoveGaugeMagnificationCalc(), 1.25f);
    // Names the item sheet lacks answer -1.
    EXPECT_EQ(save->GetItemListWeaponEquipList(), (std::vector<int>{-1, -1, -1}));
    // Item IDs are looked up by name, so renaming the armour to one the fixture's sheet knows
    // turns the answer from -1 into its ID.
    save->armorEquipList[0].name = "世界のルーン";
    EXPECT_EQ(save->NowArmorItemIDget(), 1);
}

TEST_F(EquipAccessTest, GearSlots) {
    save->gearEquipNumber = {-1, 123, -1, -1};
    // Filling slot 2 also empties slot 1, which held 123.
    save->gearItemEquipSet(127, 2);
    EXPECT_EQ(save->gearEquipNumber, (std::vector<int>{-1, -1, 127, -1}));
    // Filling slot 0 leaves slot 2 as it is.
    save->gearItemEquipSet(120, 0);
    // There are slots 0 to 3, so slot 4 is ignored and 131 is not stored.
    save->gearItemEquipSet(131, 4);
    EXPECT_EQ(save->gearEquipNumber, (std::vector<int>{120, -1, 127, -1}));
    // An empty slot holds -1, so the question for -1 is answered with true here, where slots 1 and
    // 3 are empty.
    EXPECT_TRUE(save->targetGearEquipCheck(-1));
    EXPECT_TRUE(save->targetGearEquipCheck(127));
    EXPECT_FALSE(save->targetGearEquipCheck(131));
}

TEST_F(EquipAccessTest, BadPositionsClampReadsAndDropChanges) {
    // Reads go to the nearest end: -1 gives the first piece and 9 the last.
    EXPECT_EQ(save->targetWeaponNameOnlyGet(-1), "甲");
    EXPECT_EQ(save->targetWeaponNameOnlyGet(9), "丙");
    // A write to a bad position must not land on the nearest piece, so the count stays 3 and the
    // last level stays 1.
    save->TargetWeaponLevelSet(9, 999);
    save->EraseWeaponEquipData(-1);
    EXPECT_EQ(save->WeaponEquipCountGet(), 3);
    EXPECT_EQ(save->targetWeaponLeveNumlGet(2), 1);
    save->weaponEquipNumber = 7;  // left outside by a caller
    // The read clamps the stored number too: 7 becomes 2, the last of three pieces.
    EXPECT_EQ(save->NowWeaponLevelGet(), 1);
    EXPECT_EQ(save->weaponEquipNumber, 2);
    // With no piece to clamp to, reads give 0 or an empty text and changes do nothing.
    save->armorEquipList.clear();
    EXPECT_EQ(save->NowArmorLevelGet(), 0);
    EXPECT_EQ(save->NowArmorNameGet(), "");
    save->NowArmorLevelSet(5);
    save->NowArmorNumberMinus();
    EXPECT_EQ(save->ArmorEquipCountGet(), 0);
}

TEST_F(EquipAccessTest, BothListsSurviveAStoreAndReloadWithTheirOptions) {
    // 0.3 has no exact binary form and 1e7 is large for a float, so both test that the stored text
    // gives back the same value.
    save->weaponEquipList[1].attackPower = 0.3f;
    save->weaponEquipList[2].SMGspeed = 1e7f;
    save->weaponEquipNumber = 2;
    // Copies are needed because after the restart the save holds the lists that were loaded.
    const auto weapons = save->weaponEquipList;
    const auto armours = save->armorEquipList;
    save->SaveDataWrite();
    Frames(2);
    Restart();
    EXPECT_EQ(save->weaponEquipList, weapons);
    EXPECT_EQ(save->armorEquipList, armours);
    EXPECT_EQ(save->weaponEquipNumber, 2);
    // Fields are joined by commas, with each option's ID followed by its level (5,0,6,1,7,2), then
    // the grade 4 and the speed 1.25.
    EXPECT_EQ(save->SaveWeaponEquipListPartMake(1), "2,乙,50,100,0.3,0,5,0,6,1,7,2,4,1.25");
}

TEST_F(EquipAccessTest, AnEmptyStoredListLoadsTheInitialPiece) {
    // The running engine goes away before the store is opened aside, and the inner block closes
    // that store again before Restart loads from it.
    engine.reset();
    {
        auto store = OpenStoreAside();
        store->Save("AllArmorEquipData", std::vector<std::string>{});
        // The stored number is bad as well, and the load must bring it back to 0.
        store->Save("ArmorEquipNumber", -2);
        ASSERT_TRUE(store->Flush());
    }
    Restart();
    ASSERT_EQ(save->armorEquipList.size(), 1u);
    EXPECT_EQ(save->armorEquipList[0].name, SaveManeger::kInitialArmorName);
    EXPECT_EQ(save->armorEquipNumber, 0);
}

}  // namespace
