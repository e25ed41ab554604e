// The synthesis workshop: the work entry and the target list, the add-status
// checks and shuffles, crystallisation and regeneration, on the real main scene
// (one boot per test) and through the pure rules they stand on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/AddStatusIconButton.h"
#include "game/menus/items/AddStatusItemListSelectMenu.h"
#include "game/menus/items/AddStatusResultMenu.h"
#include "game/menus/items/IconButtonWorkShop.h"
#include "game/menus/items/WorkshopRegenerationLimitLevelPrintBoard.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using Indices = AddStatusResultMenu::Indices;
using CrystalIndices = UIManeger::CrystalIndices;

// --- Pure rules ---------------------------------------------------------------------------------------

TEST(SynthesisRules, WeaponShuffleFollowsTheDrawnExchanges) {
    // Two weapons with three options each form one pool of six. The levels start as the slot
    // numbers, so a moved level shows where it came from.
    std::array<int, 6> ids{10, 11, 12, 20, 21, 22};
    std::array<int, 6> lv{0, 1, 2, 3, 4, 5};
    engine::Random::ScriptInts({5, 4, 3, 2, 1});  // k = n-1 at every step: nothing moves
    AddStatusResultMenu::WeaponPoolShuffle(ids, lv);
    EXPECT_EQ(ids, (std::array<int, 6>{10, 11, 12, 20, 21, 22}));
    // The walk runs from n = 6 down to 2 and swaps slot n-1 with the drawn slot k, which takes
    // five draws. Here the first draw swaps slots 0 and 5, so 10 and 22 change places and the rest
    // stays.
    engine::Random::ScriptInts({0, 4, 3, 2, 1});  // k = 0 at n = 6, then k = n-1
    AddStatusResultMenu::WeaponPoolShuffle(ids, lv);
    EXPECT_EQ(ids, (std::array<int, 6>{22, 11, 12, 20, 21, 10}));
    EXPECT_EQ(lv, (std::array<int, 6>{5, 1, 2, 3, 4, 0}));  // each level travels with its ID
    // Scripted draws are shared by the whole process and must not reach the next test.
    engine::Random::ClearScript();
}

TEST(SynthesisRules, WeaponShuffleIsTheSameForTheSameSeed) {
    auto run = [] {
        engine::Random::Seed(77);
        std::array<int, 6> ids{1, 2, 3, 4, 5, 6};
        std::array<int, 6> lv{1, 2, 3, 4, 5, 6};
        AddStatusResultMenu::WeaponPoolShuffle(ids, lv);
        // IDs and levels start out equal, so they remain equal only if both arrays go through the
        // same swaps.
        EXPECT_EQ(ids, lv);
        return ids;
    };
    EXPECT_EQ(run(), run());
}

TEST(SynthesisRules, ArmorShuffleTakesTheMaterialSlotOnlyAboveOneHalf) {
    std::array<int, 3> tIds{1, 2, 3}, tLv{10, 20, 30}, mIds{7, 8, 9}, mLv{70, 80, 90};
    // One draw decides each slot: 0.5 is not above one half and keeps 1, 0.51 takes 8 with its
    // level 80, and 0.0 keeps 3.
    engine::Random::ScriptFloats({0.5f, 0.51f, 0.0f});
    AddStatusResultMenu::ArmorSlotShuffle(tIds, tLv, mIds, mLv);
    EXPECT_EQ(tIds, (std::array<int, 3>{1, 8, 3}));
    EXPECT_EQ(tLv, (std::array<int, 3>{10, 80, 30}));
    engine::Random::ClearScript();
}

TEST(SynthesisRules, ShuffleIndexCorrection) {
    struct Case {
        Indices in, out;
    };
    // An index at or above the erased material moves down by one but not below 0, and an index
    // below it stays. In the first row, erasing entry 0 turns target 2 into 1 and equipped 1 into
    // 0, while the material index stays 0.
    const Case cases[] = {
        // target 2, material 0, tag 2, equipped 1
        {{2, 0, 2, 1, 2, 2}, {1, 0, 1, 0, 1, 1}},
        // target 0, material 2, tag 3, current 2
        {{0, 2, 3, 0, 2, 0}, {0, 1, 2, 0, 1, 0}},
        // the material was the last entry: an index on it moves to the one before
        {{0, 3, 3, 1, 3, 3}, {0, 2, 2, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        const Indices o = AddStatusResultMenu::IndexCorrect(c.in);
        EXPECT_EQ(o.target, c.out.target);
        EXPECT_EQ(o.material, c.out.material);
        EXPECT_EQ(o.tagPush, c.out.tagPush);
        EXPECT_EQ(o.equipped, c.out.equipped);
        EXPECT_EQ(o.current, c.out.current);
        EXPECT_EQ(o.backUp, c.out.backUp);
    }
}

TEST(SynthesisRules, CrystallizationIndexCorrection) {
    struct Case {
        CrystalIndices in;
        // count is the number of entries left after the erase, so erasing the last of four is
        // written as 3, 3.
        int erased, count;
        CrystalIndices out;
    };
    // An index above the erased entry moves down by one, and one left past the end moves to the
    // new last entry. In the second row equipped 2 becomes 1; in the third, the indices on 2 are
    // still valid among three entries and stay.
    const Case cases[] = {
        // the last of 4 while entry 1 is equipped
        {{3, 1, 3, 3, 3}, 3, 3, {2, 1, 2, 2, 2}},
        // entry 0 of 3 while entry 2 is equipped; a tag-push 0 is not lowered below 0
        {{0, 2, 0, 0, 0}, 0, 2, {0, 1, 0, 0, 0}},
        // the last entry goes: an index on the entry before it keeps pointing at it
        {{3, 0, 2, 2, 2}, 3, 3, {2, 0, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        const CrystalIndices o = UIManeger::CrystallizationIndexCorrect(c.in, c.erased, c.count);
        EXPECT_EQ(o.current, c.out.current);
        EXPECT_EQ(o.equipped, c.out.equipped);
        EXPECT_EQ(o.backUp, c.out.backUp);
        EXPECT_EQ(o.setCounter, c.out.setCounter);
        EXPECT_EQ(o.tagPush, c.out.tagPush);
    }
}

TEST(SynthesisRules, RegenerationLevelShareByGrade) {
    EXPECT_EQ(UIManeger::RegenerationNewLevel(100, 0, 0.0f), 100);
    // Grade 3 guarantees a share of 0.65, and the draw is added to it: 0.0 gives 65 of 100, and
    // 0.35 brings the share to 1 and the level to 100.
    EXPECT_EQ(UIManeger::RegenerationNewLevel(100, 3, 0.0f), 65);
    EXPECT_EQ(UIManeger::RegenerationNewLevel(100, 3, 0.35f), 100);
    EXPECT_EQ(UIManeger::RegenerationNewLevel(100, 4, 0.0f), 1);                        // share 0 gives 1, not 0
    // The result is held at the largest 32-bit signed value.
    EXPECT_EQ(UIManeger::RegenerationNewLevel(int64_t{1} << 40, 0, 0.0f), 2147483647);  // no overflow
    EXPECT_EQ(WorkshopRegenerationLimitLevelPrintBoard::LevelRangeText(100, 3), "65  ~  100");
    // Grade 0 keeps the full level whatever is drawn, so a single number is printed instead of a
    // range.
    EXPECT_EQ(WorkshopRegenerationLimitLevelPrintBoard::LevelRangeText(100, 0), "100");
    // The printed lower end is the plain share, 0 for grade 4, although the level actually given
    // is at least 1.
    EXPECT_EQ(WorkshopRegenerationLimitLevelPrintBoard::LevelRangeText(57, 4), "0  ~  57");
}

// --- On the main scene -------------------------------------------------------------------------------

class SynthesisWorkshopTest : public gametest::TopMenuTest {
protected:
    void SetUp() override {
        TopMenuTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the next line could go through a null hub.
        if (HasFatalFailure()) return;
        board = hub->gameMasterBaclCoardScript.Get();
        ASSERT_TRUE(hub && ui && save && items && board);
        Step(30);  // the top menu's own sequences settle
    }
    // `n` weapons (or armour) at level 100 of limit 100, options 1..3 of entry i being 10i+1..10i+3.
    void Equipment(std::vector<SaveManeger::EquipItemData>& list, int n, int grade = 0) {
        // A new game's first entry of the list is the model: a real item of its kind.
        const SaveManeger::EquipItemData model = list.empty() ? SaveManeger::EquipItemData{} : list[0];
        // The model was copied above because clearing the list destroys its first entry.
        list.clear();
        for (int i = 0; i < n; ++i) {
            SaveManeger::EquipItemData d = model;
            // Level and limit are equal because shuffling, crystallising and regenerating all ask
            // for an entry at its limit; tests lower the level to provoke a refusal.
            d.nowLevel = 100;
            d.limitLevel = 100;
            // The IDs identify the entry: 21 to 23 belong to entry 2, so a test can still
            // recognise it after an erase has changed its position.
            d.option1ID = 10 * i + 1;
            d.option2ID = 10 * i + 2;
            d.option3ID = 10 * i + 3;
            d.option1Level = i;
            d.option2Level = 0;
            d.option3Level = 0;
            d.ItemGrade = grade;
            list.push_back(d);
        }
    }
    // Expected messages go through the same translation as the game's own, so the comparisons hold
    // in whichever language is active. Without a translator the Japanese key is returned.
    std::string Local(const char* jp) {
        TranslattionManeger* tr = On<TranslattionManeger>("TranslattionManeger");
        return tr ? tr->TranslationMessageToLocal(jp) : jp;
    }
    std::vector<IconButtonWorkShop*> Icons() {
        std::vector<IconButtonWorkShop*> out;
        for (IconButtonWorkShop* icon : engine->world().FindObjectsOfType<IconButtonWorkShop>()) out.push_back(icon);
        // The search does not promise entry order. After sorting by setCounter, icons[i] stands
        // for entry i when the list shows them all.
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->setCounter < b->setCounter; });
        return out;
    }
    // Pure red is the tint of the icon chosen as the work entry.
    static bool Red(IconButtonWorkShop* icon) { return icon->IconImage()->color() == engine::Color{1, 0, 0, 1}; }

    BlackBoard* board = nullptr;
};

TEST_F(SynthesisWorkshopTest, TheTargetListPicksTheWorkEntryAndTheWayBackKeepsTheEquippedOne) {
    Equipment(save->weaponEquipList, 3);
    // Equipped and picked entries differ on purpose, so a mix-up of the two indices shows.
    save->weaponEquipNumber = 1;  // equipped
    hub->setCounter = 2;          // picked in the item menu
    hub->weaponTagPushNumber = 2;
    ui->nowMenuNumber = 14;
    save->saveDataCompleteFlag = false;  // a write is still running
    ui->ItemMenuToWorkshopSynthesisMenu();
    // While the write runs, the menu change has to wait: neither the menu number nor the equipped
    // index may move.
    Step(5);
    EXPECT_EQ(ui->nowMenuNumber, 14);
    EXPECT_EQ(save->weaponEquipNumber, 1);
    save->saveDataCompleteFlag = true;
    Step(2);
    EXPECT_EQ(ui->nowMenuNumber, 11);
    // The two roles part here. weaponEquipNumberBak keeps the entry that is really equipped, while
    // weaponEquipNumber serves as the work entry for as long as the workshop is open.
    EXPECT_EQ(ui->weaponEquipNumberBak, 1);
    EXPECT_EQ(save->weaponEquipNumber, 2);

    ui->WorkshopSynthesisWeaponCrystallizationInit();
    EXPECT_EQ(ui->nowMenuNumber, 13);
    EXPECT_EQ(ui->oldMenuNumber, 11);
    Run(0.4);
    std::vector<IconButtonWorkShop*> icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    // The equipped mark follows weaponEquipNumberBak, not weaponEquipNumber, which now points at
    // entry 2.
    EXPECT_TRUE(icons[1]->equippedFlag);
    EXPECT_FALSE(icons[0]->equippedFlag);
    EXPECT_TRUE(Red(icons[2]));
    EXPECT_EQ(save->weaponEquipNumber, 2);
    icons[0]->IconButtonPush();
    EXPECT_FALSE(Red(icons[2]));
    EXPECT_TRUE(Red(icons[0]));
    // The tint changes with the press, while the work entry is checked one frame later.
    Step();
    EXPECT_EQ(save->weaponEquipNumber, 0);
    EXPECT_EQ(hub->weaponTagPushNumber, 0);

    // Back to the hub through the back table: the equipped index stays the one from the item menu.
    ui->MenuBackButtonPush();
    Step(3);
    EXPECT_EQ(ui->nowMenuNumber, 11);
    EXPECT_EQ(ui->weaponEquipNumberBak, 1);
    EXPECT_EQ(save->weaponEquipNumber, 0);

    // Leaving the workshop for the item menu puts the equipped weapon back.
    ui->WeaponworkshopToItemMenu();
    // The stored index 1 returns to weaponEquipNumber; without that, the entry last worked on
    // would end up equipped.
    EXPECT_EQ(save->weaponEquipNumber, 1);
    // The item menu's own selection stays on the entry last picked in the workshop.
    EXPECT_EQ(hub->setCounter, 0);

    // A finished crystallisation reopens the screen without changing the previous number.
    ui->oldMenuNumber = 11;
    ui->WorkshopSynthesisWeaponCrystallizationInitRtn();
    EXPECT_EQ(ui->oldMenuNumber, 11);
}

TEST_F(SynthesisWorkshopTest, AddStatusChecksRefuseAndTheShuffleErasesTheMaterialWithEveryIndexCorrected) {
    Equipment(save->weaponEquipList, 3);
    // Target 2, material 0 and equipped 1 are three different entries, and the material lies below
    // the other two, so its erase has to shift both.
    ui->weaponEquipNumberBak = 1;
    board->addStatusTargetItemSetCounter = 2;
    board->addStatusMaterialItemSetCounter = 0;
    // Both entries are below their limit of 100, so the refusal has to name both, weapon 1 on the
    // first line and weapon 2 on the second.
    save->weaponEquipList[2].nowLevel = 90;
    save->weaponEquipList[0].nowLevel = 90;
    ui->SPshotegeMessageFlag = false;
    ui->PushAddStatusSelectButton();
    EXPECT_TRUE(ui->SPshotegeMessageFlag);
    EXPECT_EQ(ui->SPshotegeMessage1, Local("追加効果のシャッフルはできません。"));
    EXPECT_EQ(ui->SPshotegeMessage2,
              Local("武器1を強化上限まで上げてください。") + "\n" + Local("武器2を強化上限まで上げてください。"));
    // The flag starts the performance, so a refusal must leave it at 0.
    EXPECT_EQ(hub->addStatusButtonFlag, 0);

    // With the target at its limit, the message shrinks to the line about the material.
    save->weaponEquipList[2].nowLevel = 100;
    ui->SPshotegeMessageFlag = false;
    ui->PushAddStatusSelectButton();
    EXPECT_EQ(ui->SPshotegeMessage2, Local("武器2を強化上限まで上げてください。"));

    // The equipped entry as the material would be erased: refused.
    save->weaponEquipList[0].nowLevel = 100;
    board->addStatusMaterialItemSetCounter = 1;
    ui->SPshotegeMessageFlag = false;
    ui->PushAddStatusSelectButton();
    EXPECT_TRUE(ui->SPshotegeMessageFlag);
    EXPECT_EQ(hub->addStatusButtonFlag, 0);
    // So is one entry as both.
    board->addStatusMaterialItemSetCounter = 2;
    ui->SPshotegeMessageFlag = false;
    ui->PushAddStatusSelectButton();
    EXPECT_EQ(ui->SPshotegeMessage2, Local("武器1と武器2で同じ武器は選択できません。"));

    board->addStatusMaterialItemSetCounter = 0;
    ui->SPshotegeMessageFlag = false;
    // Reset so that the 1 read below counts this press alone; the refused presses above add
    // nothing to it.
    save->AchivementValueWrite("Shuffle", 0);
    ui->PushAddStatusSelectButton();
    EXPECT_FALSE(ui->SPshotegeMessageFlag);
    EXPECT_EQ(hub->addStatusButtonFlag, 1);
    EXPECT_EQ(save->AchivementValueRead("Shuffle"), 1);

    // The result board shuffles once the performance hands over.
    hub->addStatusButtonFlag = 0;
    hub->weaponTagPushNumber = 2;
    save->weaponEquipNumber = 2;
    ui->weaponEquipNumberBackUp = 2;
    engine::GameObject* holder = engine->world().CreateGameObject("ResultHolder");
    holder->AddComponent<AddStatusResultMenu>();
    Step();
    // These draws swap nothing in the six-slot pool, so what changes afterwards comes from the
    // erase and the index correction.
    engine::Random::ScriptInts({5, 4, 3, 2, 1});
    hub->addStatusButtonFlag = 1;
    Step();
    engine::Random::ClearScript();
    // The board takes the flag back once it has shuffled, so the same request does not run again.
    EXPECT_EQ(hub->addStatusButtonFlag, 0);
    // Entry 0 is gone, so old entry 1 is now 0 and old entry 2 is now 1. The expectations below
    // follow from that shift.
    ASSERT_EQ(save->weaponEquipList.size(), 2u);
    EXPECT_EQ(board->addStatusTargetItemSetCounter, 1);
    EXPECT_EQ(board->addStatusMaterialItemSetCounter, 0);
    EXPECT_EQ(ui->weaponEquipNumberBak, 0);  // the equipped weapon is still the equipped one
    // Option ID 11 was given to entry 1, which proves that the corrected index still finds the
    // same weapon.
    EXPECT_EQ(save->weaponEquipList[ui->weaponEquipNumberBak].option1ID, 11);
    EXPECT_EQ(hub->weaponTagPushNumber, 1);
    EXPECT_EQ(save->weaponEquipNumber, 1);
    EXPECT_EQ(ui->weaponEquipNumberBackUp, 1);
    EXPECT_EQ(hub->setCounter, 1);
    EXPECT_EQ(save->weaponEquipList[1].option1ID, 21);  // the target kept its own options
}

TEST_F(SynthesisWorkshopTest, CrystallisationOnlyAtTheLimitAndNotOfTheEquippedEntry) {
    Equipment(save->weaponEquipList, 4, 3);
    // The equipped entry 1 lies below the entry to be erased, so its index has to survive
    // unchanged.
    ui->weaponEquipNumberBak = 1;
    ui->weaponEquipNumberBackUp = 3;
    hub->setCounter = 3;
    hub->weaponTagPushNumber = 2;
    // The ID is looked up by name, and a negative result would make the stock calls below
    // meaningless.
    const int crystal = items->GetItemIDfromitemName(UIManeger::kWeaponCrystalName);
    ASSERT_GE(crystal, 0);

    // The work entry equals weaponEquipNumberBak, which is what marks it as equipped and blocks
    // the crystallisation.
    save->weaponEquipNumber = 1;  // the equipped entry
    ui->WeaponCrystallizationFixButton();
    // An empty command buffer means that no confirmation was queued.
    EXPECT_TRUE(ui->menuAddPartsCommandBuffer.empty());
    save->weaponEquipNumber = 3;
    save->weaponEquipList[3].nowLevel = 99;  // below its limit
    ui->WeaponCrystallizationFixButton();
    EXPECT_TRUE(ui->menuAddPartsCommandBuffer.empty());

    save->weaponEquipList[3].nowLevel = 100;
    // 9995 and ten more make 10005, above the limit of 9999.
    items->ItemCountRewrite(crystal, 9995);  // ten more would pass the stock limit
    ui->SPshotegeMessageFlag = false;
    ui->WeaponCrystallizationFixButton();
    EXPECT_TRUE(ui->SPshotegeMessageFlag);
    EXPECT_EQ(ui->SPshotegeMessage2, Local("武器結晶の所持上限を超えました。"));
    EXPECT_TRUE(ui->menuAddPartsCommandBuffer.empty());

    // 9989 and ten more make exactly 9999, so the limit itself must still be accepted.
    items->ItemCountRewrite(crystal, 9989);
    ui->WeaponCrystallizationFixButton();
    EXPECT_FALSE(ui->menuAddPartsCommandBuffer.empty());
    save->AchivementValueWrite("Crystrazation", 0);
    // The yes button only starts the effect; the crystals and the erase are checked after it has
    // played out.
    ui->WeaponCrystallizationYesButtonPush();
    EXPECT_TRUE(ui->RegenerationEffectFlag);
    EXPECT_EQ(ui->RegenerationEffectNumber, 1);
    Run(6.2);
    EXPECT_EQ(items->GetItemCountFromItemID(crystal), 9999);
    EXPECT_TRUE(ui->SPshotegeMessage2.ends_with(" × 10")) << ui->SPshotegeMessage2;
    ASSERT_EQ(save->weaponEquipList.size(), 3u);
    // Entry 3 was the last of four, so the work entry falls back to the new last entry, 2.
    EXPECT_EQ(save->weaponEquipNumber, 2);
    EXPECT_EQ(ui->weaponEquipNumberBak, 1);
    EXPECT_EQ(ui->weaponEquipNumberBackUp, 2);
    EXPECT_EQ(hub->setCounter, 2);
    EXPECT_EQ(hub->weaponTagPushNumber, 2);  // the entry before the erased last one is still entry 2
    EXPECT_EQ(save->AchivementValueRead("Crystrazation"), 1);
    // The crystallisation list is open again, ready for another entry.
    EXPECT_EQ(ui->nowMenuNumber, 13);
}

TEST_F(SynthesisWorkshopTest, RegenerationRaisesTheLimitAndTakesTheCrystals) {
    Equipment(save->weaponEquipList, 2, 3);
    save->weaponEquipNumber = 1;
    const int crystal = items->GetItemIDfromitemName(UIManeger::kWeaponCrystalName);
    // Three crystals are too few for grade 3, and the level is lowered as well, so both conditions
    // fail at first.
    items->ItemCountRewrite(crystal, 3);
    save->weaponEquipList[1].nowLevel = 90;
    ui->WeaponRegenerationCrystalOkFlag = false;
    ui->SPshotegeMessageFlag = false;
    ui->WeaponRegenerationYesNoButton();
    EXPECT_EQ(ui->SPshotegeMessage1, Local("武器を再生できません。"));
    // With both conditions unmet, the level is reported and the crystals are not mentioned.
    EXPECT_EQ(ui->SPshotegeMessage2, Local("ターゲット武器を上限まで強化してください。"));

    save->weaponEquipList[1].nowLevel = 100;
    // The level is now in order, so the same press gets as far as the crystal check.
    ui->WeaponRegenerationYesNoButton();
    EXPECT_EQ(ui->SPshotegeMessage2, Local("必要分の武器結晶を用意してください。"));
    EXPECT_TRUE(ui->menuAddPartsCommandBuffer.empty());

    items->ItemCountRewrite(crystal, 10);  // exactly the need of grade 3
    // Opening the screen is what compares the stock with the need and sets
    // WeaponRegenerationCrystalOkFlag; the stock change alone does not show in the flag.
    ui->WorkshopSynthesisWeaponRegenerationInit();
    EXPECT_EQ(ui->nowMenuNumber, 12);
    Run(0.4);
    EXPECT_TRUE(ui->WeaponRegenerationCrystalOkFlag);
    ui->WeaponRegenerationYesNoButton();
    EXPECT_FALSE(ui->menuAddPartsCommandBuffer.empty());
    ui->WeaponRegenerationFixButton();
    // The crystals are taken with the press, before the effect has run.
    EXPECT_EQ(items->GetItemCountFromItemID(crystal), 0);
    Run(3.1);
    // The limit grows by half of its old value, from 100 to 150.
    EXPECT_EQ(save->weaponEquipList[1].limitLevel, 150);
    // The draw is not scripted, so the range is checked: grade 3 keeps a share of at least 0.65 of
    // 100.
    EXPECT_GE(save->weaponEquipList[1].nowLevel, 65);
    EXPECT_LE(save->weaponEquipList[1].nowLevel, 100);
    EXPECT_EQ(save->weaponEquipList[0].limitLevel, 100);
    EXPECT_EQ(save->AchivementValueRead("Regeneration"), 1);
    // The ten crystals are spent, so another regeneration is not allowed.
    EXPECT_FALSE(ui->WeaponRegenerationCrystalOkFlag);

    // Back to the hub: the work entry is the one the screen was opened on.
    ui->WeaponRegenerationReturnToWorkshopSynthesisMenu();
    EXPECT_EQ(ui->nowMenuNumber, 11);
}

TEST_F(SynthesisWorkshopTest, AddStatusListsPreselectAndRefuseTheTargetOrTheEquippedEntryAsTheMaterial) {
    Equipment(save->weaponEquipList, 3);
    ui->weaponEquipNumberBak = 1;
    hub->weaponTagPushNumber = 2;
    ui->WorkshopSynthesisWeaponAddStatusInit();
    Run(0.4);
    // The target list starts on the entry last tagged in the item menu.
    EXPECT_EQ(board->addStatusTargetItemSetCounter, 2);
    EXPECT_EQ(board->addStatusMaterialItemSetCounter, 0);  // any tag but 0 starts the material list on 0
    AddStatusIconButton* sameAsTarget = nullptr;
    AddStatusIconButton* equipped = nullptr;
    AddStatusIconButton* targetEquipped = nullptr;
    // Target and material lists are on screen together and both have an icon for an entry, so an
    // icon is identified by its list, where 1 means material, and its entry number.
    for (AddStatusIconButton* icon : engine->world().FindObjectsOfType<AddStatusIconButton>()) {
        const bool material = icon->addStatusItemListSelectMenu->selectMaterialNumber == 1;
        if (material && icon->setCounter == 2) sameAsTarget = icon;
        if (material && icon->setCounter == 1) equipped = icon;
        if (!material && icon->setCounter == 1) targetEquipped = icon;
    }
    ASSERT_TRUE(sameAsTarget && equipped && targetEquipped);
    ui->SPshotegeMessageFlag = false;
    sameAsTarget->IconButtonPush();
    Step();
    // A refused press leaves the earlier choice in place, and the message tells which rule refused
    // it.
    EXPECT_EQ(board->addStatusMaterialItemSetCounter, 0);
    EXPECT_EQ(ui->SPshotegeMessage2, Local("武器1と武器2で同じ武器は選択できません。"));
    // Cleared again, so the second refusal has to raise the flag itself.
    ui->SPshotegeMessageFlag = false;
    equipped->IconButtonPush();
    Step();
    EXPECT_EQ(board->addStatusMaterialItemSetCounter, 0);
    EXPECT_TRUE(ui->SPshotegeMessageFlag);
    EXPECT_EQ(ui->SPshotegeMessage2,
              Local("シャッフルしたあとに武器2は消滅します。装備している武器を武器2として選択できません。"));
    // The target survives the shuffle, so the ban on the equipped entry applies to the material
    // list alone.
    targetEquipped->IconButtonPush();  // the equipped entry may be the target
    Step();
    EXPECT_EQ(board->addStatusTargetItemSetCounter, 1);
}

TEST_F(SynthesisWorkshopTest, TheCountCheckGreysOutAScreenThatNeedsMoreEntries) {
    // One weapon is too few for a screen that needs a second entry, and two are just enough, so
    // the pair tests both sides of the boundary.
    for (int owned : {1, 2}) {
        Equipment(save->weaponEquipList, owned);
        save->weaponEquipNumber = 0;
        ui->WorkshopSynthesisInit();  // any hub: its count buttons check when they start
        // The transfer starts from the item menu's number 14, with entry 0 as the selection, which
        // exists in both passes.
        ui->nowMenuNumber = 14;
        hub->setCounter = 0;
        ui->ItemMenuToWorkshopSynthesisMenu();
        Run(0.2);
        engine::GameObject* button = ui->FindShownPart("WorkshopCountButton1");
        ASSERT_NE(button, nullptr);
        auto* group = button->GetComponent<engine::CanvasGroup>();
        // With too few entries the button stays visible at half opacity but no longer takes input.
        EXPECT_EQ(group->interactable, owned == 2) << owned;
        EXPECT_FLOAT_EQ(group->alpha, owned == 2 ? 1.0f : 0.5f) << owned;
        // Takes this pass's buttons off the screen, so the next pass checks buttons that started
        // with the new number of weapons.
        ui->MenuButtonAllScaleOut("dummy");
        Run(0.6);
    }
}

}  // namespace
