// The game-over menu's continue choice on the shipped main scene: only held
// continue items are listed, the first is chosen at once, a press moves the
// choice (and the red tint), the board follows, and the continue spends the
// item chosen. Beside it, the plain item boards of a category list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/flow/ContiueItemSelectItemBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/GameOverContinueItemSelectMenu.h"
#include "game/menus/items/IconButtonTreasureBox.h"
#include "game/menus/items/ItemSelectContent.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Follows one chosen item ID from the game-over list to the item that gets spent. Opening the menu
// builds icons from the held counts and stores the first icon's item in the hub's
// itemPreviewNumberNow; a press on another icon replaces it, and the information board picks the
// change up on a later frame. Counts therefore have to be written before the menu is opened. The
// last test builds a plain category list by hand, where held counts do not filter the rows.
class ContinueChoiceTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        gametest::MainSceneTest::SetUp();
        Boot();
        ASSERT_TRUE(ReachTopMenu());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        items = On<ItemManeger>("ItemManeger");
        ASSERT_TRUE(hub && ui && items);
        ui->MenuButtonAllScaleOut("dummy");
        Run(0.6);
        // An item's position in the data sheet is also its ID, so the indices collected here go
        // straight into the count calls. They stay in sheet order, which the tests expect of the
        // lists as well.
        for (size_t i = 0; i < items->itemAllDataSheet.size(); ++i)
            if (items->itemAllDataSheet[i].category == GameMaster::kContinueItemCategory &&
                items->itemAllDataSheet[i].categorySub == GameMaster::kContinueItemSubCategory)
                continueItems.push_back(static_cast<int>(i));
        // The tests use the first three entries by index.
        ASSERT_GE(continueItems.size(), 3u);
    }
    // Reading the parts comes before initialising them, and two frames then pass before the icons
    // are collected. A missing list gives an empty vector, which the callers' size assertions
    // catch before they index into it.
    std::vector<IconButtonTreasureBox*> OpenGameOverMenu() {
        ui->MenuPartsRead("GameOverMenu");
        ui->MenuPartsInit();
        Step(2);
        engine::GameObject* list = ui->FindShownPart("GameOverContinueItemSelectMenu");
        return list ? list->GetComponentsInChildren<IconButtonTreasureBox>() : std::vector<IconButtonTreasureBox*>{};
    }
    std::string BoardText(const char* child) {
        engine::GameObject* b = ui->FindShownPart("GameOverContiueItemInformationBoard");
        engine::Transform* t = b ? b->transform()->Find(child) : nullptr;
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        // The marker keeps a missing board, child or text component apart from a text that is
        // present but empty.
        return text ? text->text() : "<none>";
    }

    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    ItemManeger* items = nullptr;
    std::vector<int> continueItems;
};

TEST_F(ContinueChoiceTest, OnlyHeldContinueItemsAreListedAndTheFirstIsChosen) {
    items->ItemCountRewrite(continueItems[0], 0);
    items->ItemCountRewrite(continueItems[1], 2);
    items->ItemCountRewrite(continueItems[2], 5);
    // No item has this ID, so the check below passes only if opening the menu really writes the
    // choice.
    hub->itemPreviewNumberNow = -7;
    const std::vector<IconButtonTreasureBox*> icons = OpenGameOverMenu();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->itemID, continueItems[1]);
    EXPECT_EQ(icons[1]->itemID, continueItems[2]);
    EXPECT_EQ(hub->itemPreviewNumberNow, continueItems[1]);
    // This 2 is the number of icons listed, while the 2 on the board below is how many of the
    // chosen item are held.
    EXPECT_EQ(items->maxItem, 2);
    EXPECT_EQ(BoardText("ContinueItemCountText"), "2");
    EXPECT_EQ(BoardText("ContinueItemNameText"), items->GetItemNameFromItemID(continueItems[1]));
}

TEST_F(ContinueChoiceTest, APressMovesTheChoiceAndTheContinueSpendsTheChosenItem) {
    items->ItemCountRewrite(continueItems[0], 1);
    items->ItemCountRewrite(continueItems[1], 0);
    items->ItemCountRewrite(continueItems[2], 3);
    const std::vector<IconButtonTreasureBox*> icons = OpenGameOverMenu();
    ASSERT_EQ(icons.size(), 2u);
    engine::Ref<IconButtonTreasureBox> first = icons[0], second = icons[1];
    // The red tint is read from the green channel: 0 for the chosen icon, 1 for the others.
    EXPECT_EQ(first->ButtonImage()->color().g, 0.0f) << "the first is drawn pressed";
    second->IconButtonPush();
    EXPECT_EQ(hub->itemPreviewNumberNow, continueItems[2]);
    EXPECT_EQ(first->ButtonImage()->color().g, 1.0f);
    EXPECT_EQ(second->ButtonImage()->color().g, 0.0f);
    Step();
    EXPECT_EQ(BoardText("ContinueItemCountText"), "3") << "the board follows within a frame";
    // Pressing the chosen icon must not toggle it off, or the menu would be left with no visible
    // choice.
    second->IconButtonPush();
    EXPECT_EQ(second->ButtonImage()->color().g, 0.0f) << "pressing it again changes nothing";

    ui->ItemUseGameContinue();
    // The chosen item drops from 3 to 2, and the first icon's item, chosen when the menu opened,
    // keeps its 1.
    EXPECT_EQ(items->GetItemCountFromItemID(continueItems[2]), 2);
    EXPECT_EQ(items->GetItemCountFromItemID(continueItems[0]), 1);
}

TEST_F(ContinueChoiceTest, ACategoryListShowsEveryItemOfItHeldOrNot) {
    items->ItemCountRewrite(continueItems[0], 0);
    engine::GameObject* content = engine->world().CreateGameObject("Content");
    content->AddComponent<engine::RectTransform>();
    auto* list = content->AddComponent<ItemSelectContent>();
    // The prefab and categories are set after the component is added but before a frame runs, and
    // the rows checked below come from these values.
    list->contentPrefabName = "ContiueItemSelectItemBoard";
    list->itemMainCategory = GameMaster::kContinueItemCategory;
    list->itemsubCategory = GameMaster::kContinueItemSubCategory;
    Step(2);
    ASSERT_EQ(content->transform()->ChildCount(), continueItems.size());
    for (size_t i = 0; i < continueItems.size(); ++i) {
        auto* row = content->transform()->GetChild(i)->gameObject()->GetComponent<ContiueItemSelectItemBoard>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->itemID, continueItems[i]);
    }
    // Here maxItem counts the whole category, including the item whose count was set to 0.
    EXPECT_EQ(items->maxItem, static_cast<int>(continueItems.size()));
}

}  // namespace
