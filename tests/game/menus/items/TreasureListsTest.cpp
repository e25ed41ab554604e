// The small item lists and the result's chest on the shipped main scene: the
// icon list's modes (the continue items win over a heal point's roll, the heal
// point's gift rows), the rows that leave out what would not fit, the chest's
// drops a tenth of a second apart after its opening, and the regeneration
// crystals that follow the weapon's grade.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/BossTreasurBoxReward.h"
#include "game/menus/items/GetItemToBoxSelectContent.h"
#include "game/menus/items/IconButtonTreasureBox.h"
#include "game/menus/items/ItemSelectContent.h"
#include "game/menus/items/TreasureBoxItemListSelectMenu.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Boots the shipped scene up to the top menu, then either adds a list component to a bare holder
// object or instantiates the chest from its template, and steps frames so that it builds its
// contents. Input goes in through state shared with the game: item counts, `items->tblData`, flags
// and rolls on the board, and the equipped weapon's index. That state is set before the frames
// that consume it. Results come back as icons or child rows under the holder and as
// `items->maxItem`, which the lists and the chest both write.
class TreasureListsTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        gametest::MainSceneTest::SetUp();
        Boot();
        ASSERT_TRUE(ReachTopMenu());
        hub = On<GameMaster>("GameMaster");
        items = On<ItemManeger>("ItemManeger");
        save = On<SaveManeger>("SaveManeger");
        // The null check keeps a missing GameMaster from being dereferenced here, so the assertion
        // below reports it instead.
        board = hub ? hub->gameMasterBaclCoardScript.Get() : nullptr;
        ASSERT_TRUE(hub && items && save && board);
        On<UIManeger>("UIManeger")->MenuButtonAllScaleOut("dummy");
        Run(0.6);
    }
    // The caller adds the list component itself and can still set its mode flags before stepping
    // the frames in which the list is built.
    engine::GameObject* Holder(const char* name) {
        engine::GameObject* o = engine->world().CreateGameObject(name);
        o->AddComponent<engine::RectTransform>();
        return o;
    }
    // Counts at any depth under the holder, unlike `ChildCount()`, which the row tests use. The
    // cast allows comparison with `maxItem`, which is an int.
    int IconsUnder(engine::GameObject* o) {
        return static_cast<int>(o->GetComponentsInChildren<IconButtonTreasureBox>().size());
    }

    GameMaster* hub = nullptr;
    ItemManeger* items = nullptr;
    SaveManeger* save = nullptr;
    BlackBoard* board = nullptr;
};

TEST_F(TreasureListsTest, TheContinueModeWinsOverAHealPointRoll) {
    const std::vector<int> held = items->GetItemListFromItemCategoryPeace(GameMaster::kContinueItemCategory,
                                                                          GameMaster::kContinueItemSubCategory);
    // -1 lies outside the rows a heal point can roll (63 to 67), so any roll would show as a
    // changed value.
    board->Pet01HealPointGetItemTableNumer = -1;
    engine::GameObject* o = Holder("List");
    auto* list = o->AddComponent<TreasureBoxItemListSelectMenu>();
    list->gameOverFlag = true;
    list->healingPointFlag = true;
    Step(2);
    EXPECT_EQ(list->itemList, held);
    EXPECT_EQ(board->Pet01HealPointGetItemTableNumer, -1) << "nothing is rolled";
    EXPECT_EQ(IconsUnder(o), static_cast<int>(held.size()));
}

TEST_F(TreasureListsTest, AHealPointGiftComesFromOneOfFiveRowsAndIsKept) {
    // The row is random, so the roll is repeated with a new list on a new holder. Four runs sample
    // the range and need not hit all five rows.
    for (int run = 0; run < 4; ++run) {
        engine::GameObject* o = Holder("List");
        auto* list = o->AddComponent<TreasureBoxItemListSelectMenu>();
        list->healingPointFlag = true;
        Step(2);
        EXPECT_GE(board->Pet01HealPointGetItemTableNumer, 63);
        EXPECT_LE(board->Pet01HealPointGetItemTableNumer, 67);
        // The board keeps the same gift that the list shows, so both must hold equal ids in the
        // same order.
        EXPECT_EQ(board->Pet01GetItemListBufferGet(), list->itemList);
        EXPECT_EQ(items->maxItem, IconsUnder(o));
    }
}

// With all continue items at a count of zero the list has nothing to show. It still publishes its
// size, so `maxItem` becomes 0, but it must not move the preview to an item that does not exist.
TEST_F(TreasureListsTest, AnEmptyIconListLeavesThePreviewAlone) {
    for (int id : items->GetItemListFromItemCategoryPeace(GameMaster::kContinueItemCategory,
                                                          GameMaster::kContinueItemSubCategory))
        items->ItemCountRewrite(id, 0);
    // 42 is just a marker: any write by the empty list would replace it.
    hub->itemPreviewNumberNow = 42;
    engine::GameObject* o = Holder("List");
    o->AddComponent<TreasureBoxItemListSelectMenu>()->gameOverFlag = true;
    Step(2);
    EXPECT_EQ(IconsUnder(o), 0);
    EXPECT_EQ(hub->itemPreviewNumberNow, 42);
    EXPECT_EQ(items->maxItem, 0);
}

TEST_F(TreasureListsTest, RowsLeaveOutWhatWouldNotFit) {
    const int roomy = 0, full = 1;
    items->ItemCountRewrite(roomy, 0);
    // Filling item 1 to its own maximum leaves no room for another, while item 0 was just emptied.
    // Of the roll {0, 1} one row remains, and `maxItem` counts that row and not the two rolled
    // ids.
    items->ItemCountRewrite(full, items->GetItemMaxCountFromItemID(full));
    items->tblData = {roomy, full};
    engine::GameObject* o = Holder("Rows");
    o->AddComponent<GetItemToBoxSelectContent>();
    Step(2);
    EXPECT_EQ(o->transform()->ChildCount(), 1u);
    EXPECT_EQ(items->maxItem, 1);

    // `maxItem` is still 1 from the first list, so the 0 expected below proves that a list without
    // rows overwrites the old value. A new holder is used because the first one keeps its row.
    items->tblData = {full};
    engine::GameObject* none = Holder("Rows");
    none->AddComponent<GetItemToBoxSelectContent>();
    Step(2);
    EXPECT_EQ(none->transform()->ChildCount(), 0u);
    EXPECT_EQ(items->maxItem, 0);
}

TEST_F(TreasureListsTest, TheChestDropsTheRollATenthOfASecondApartAfterItsOpening) {
    auto chestTemplate = engine::Template::Load("UI/BossTreasurBoxReward");
    ASSERT_TRUE(chestTemplate);
    engine::GameObject* chest = chestTemplate->Instantiate(engine->world());
    ASSERT_NE(chest, nullptr);
    auto* reward = chest->GetComponent<BossTreasurBoxReward>();
    Step();
    items->tblData = {0, 1, 2};
    board->BossTreasureBoxOpenFlag = true;
    Step();
    EXPECT_FALSE(board->BossTreasureBoxOpenFlag) << "the chest takes the request";
    // Time is counted from the frame that took the request. At 1.25 s nothing has dropped, at 1.35
    // s one item has, and at 1.55 s all three have, which fits drops at about 1.3, 1.4 and 1.5 s.
    Run(1.25);
    EXPECT_EQ(reward->DropsMade(), 0);
    Run(0.1);
    EXPECT_EQ(reward->DropsMade(), 1);
    Run(0.2);
    EXPECT_EQ(reward->DropsMade(), 3);
    Run(0.1);
    EXPECT_EQ(items->maxItem, 3) << "set after the last drop";

    items->tblData.clear();
    // The opening is started directly here, without the board's flag. The count was 3 after the
    // first opening, so reading 0 shows that a new opening resets it, and 1.5 s is past the time
    // of the first drop.
    reward->BossTreasurSpawnDrops();
    Run(1.5);
    EXPECT_EQ(reward->DropsMade(), 0) << "an empty roll only opens";
}

TEST_F(TreasureListsTest, RegenerationCrystalsFollowTheWeaponsGrade) {
    ASSERT_GE(save->weaponEquipNumber, 0);
    // Two entries are needed so that moving the equipped index changes the grade. A save with one
    // weapon gets a copy of it, and the grades are then set apart.
    if (save->weaponEquipList.size() < 2) save->weaponEquipList.push_back(save->weaponEquipList.front());
    save->weaponEquipList[0].ItemGrade = 0;
    save->weaponEquipList[1].ItemGrade = 4;
    save->weaponEquipNumber = 0;
    engine::GameObject* o = Holder("Crystals");
    auto* list = o->AddComponent<ItemSelectContent>();
    list->contentPrefabName = "SelectItemOnlyBoard";
    list->itemMainCategory = GameMaster::kContinueItemCategory;  // a category of at least five items
    list->itemsubCategory = GameMaster::kContinueItemSubCategory;
    list->RegenerationItemFlag = true;
    Step(2);
    ASSERT_GE(list->itemList.size(), 1u);
    EXPECT_EQ(o->transform()->ChildCount(), 1u);
    EXPECT_EQ(items->maxItem, 1);
    // Nothing but the index changes and no rebuild is called, so the list has to notice the switch
    // in its own frame. Grade 0 gave one crystal and grade 4 gives five, one more than the grade.
    save->weaponEquipNumber = 1;
    Step();
    EXPECT_EQ(items->maxItem, 5) << "rebuilt in the frame the change is seen";
    Step();
    EXPECT_EQ(o->transform()->ChildCount(), std::min<size_t>(5, list->itemList.size()));
}

}  // namespace
