// The item menu's boards and previews following the selection on the hub.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/IconButton.h"
#include "game/menus/items/ItemListSelectMenu.h"
#include "game/menus/items/ItemMenuInformarionBoard.h"
#include "game/menus/items/ItemMenuInformarionEquipmentBoard.h"
#include "game/menus/items/ItemMenuItemPreview3DObjectUI.h"
#include "game/menus/items/ItemTurnY.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Both tests set the tag on the hub and open the menu, then change the selection by pressing icons
// or by writing hub->itemPreviewNumberNow. A frame must run after each change before the boards
// are read.
class ItemBoardsTest : public gametest::TopMenuTest {
protected:
    // Searches the children too, and gives null both for a missing object and for a missing
    // component, so callers assert the result before using it.
    template <typename T>
    T* Part(const char* name) {
        engine::GameObject* o = engine::Find(name);
        return o ? o->GetComponentInChildren<T>() : nullptr;
    }
    // Selects through the icon's own handler, as a tap would. The icons are fetched anew on each
    // call because a tag change can rebuild them; false means the current list has no such item.
    bool Press(int id) {
        for (IconButton* icon : hub->itemListSelectMenuScript->Icons())
            if (icon->itemID == id) return icon->IconButtonPush(), true;
        return false;
    }
};

TEST_F(ItemBoardsTest, BoardsFollowTheSelection) {
    const int coin = items->GetItemIDfromitemName("1SC(ソウルコイン)");
    items->ItemCountRewrite(coin, 12);
    items->ItemCountRewrite(0, 3);
    save->GetEquipWeaponDataSet("ノクスブレイド GⅠ");
    hub->itemMenuSelectTag = 0;
    ui->ItemMenuInit();
    Run(0.5);
    auto* info = Part<ItemMenuInformarionBoard>("ItemMenuInformarionBoard(Clone)");
    auto* equip = Part<ItemMenuInformarionEquipmentBoard>("ItemMenuInformarionEquipmentBoard(Clone)");
    ASSERT_TRUE(info && equip);
    ASSERT_TRUE(Press(coin));
    Step();
    EXPECT_EQ(info->ContinueItemCountText->text(), "12");
    EXPECT_EQ(info->ContinueItemMaxCountText->text(), "999+");
    ASSERT_TRUE(Press(0));
    Step();
    EXPECT_EQ(info->ContinueItemMaxCountText->text(), "99");

    // The equipment board fills only in the weapon and armour tags.
    EXPECT_TRUE(equip->updateFlag);
    // Item 0 is a real id, so the id alone does not tell a filled board from an idle one; the
    // unset name text does.
    EXPECT_EQ(equip->itemID, 0);
    EXPECT_FALSE(equip->ItemMenuInformarionEquipmentNameText);
    // The remembered position must be set before the tag is pushed: the list then selects entry 1
    // by itself, the same entry whose level is compared below.
    hub->weaponTagPushNumber = 1;
    hub->itemListSelectMenuScript->EquipmentWeaponPush();
    Step(2);
    EXPECT_EQ(equip->itemID, items->GetItemIDfromitemName("ノクスブレイド GⅠ"));
    ASSERT_TRUE(equip->ItemMenuInformarionEquipmentLevelText);
    EXPECT_EQ(equip->ItemMenuInformarionEquipmentLevelText->text(), std::to_string(save->targetWeaponLeveNumlGet(1)));
    // Emptied and selected again at the same position (as after a discard): filled again.
    save->TargetWeaponLevelSet(1, 7);
    // The level became 7 while the board still showed the old one, so "7" can appear only if the
    // board is really filled again. The id is then taken back from the board, which keeps it while
    // emptied.
    hub->itemPreviewNumberNow = -1;
    Step();
    EXPECT_TRUE(equip->discardFlag);
    hub->itemPreviewNumberNow = equip->itemID;
    Step();
    EXPECT_FALSE(equip->discardFlag);
    EXPECT_EQ(equip->ItemMenuInformarionEquipmentLevelText->text(), "7");
}

TEST_F(ItemBoardsTest, GearIsShownOnTheMannequinWhichTurnsAndPauses) {
    const int head = items->GetItemIDfromitemName("月影のリボン");
    const int back = items->GetItemIDfromitemName("夜鴉の小翼");
    items->ItemCountRewrite(head, 1);
    items->ItemCountRewrite(back, 1);
    hub->itemMenuSelectTag = 3;
    ui->ItemMenuInit();
    Run(0.5);
    auto* preview = Part<ItemMenuItemPreview3DObjectUI>("ItemMenuItemPreview3D(Clone)");
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(Press(head));
    Step();
    // Kept to compare after the second press: changing from one gear item to another must reuse
    // this mannequin, not build a new one.
    engine::GameObject* made = preview->ItemGearMannequinObj.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->activeSelf());
    ASSERT_TRUE(Press(back));
    Run(0.5);
    EXPECT_EQ(preview->ItemGearMannequinObj.Get(), made);
    EXPECT_NEAR(made->transform()->LocalPosition().y,
                preview->ItemGearMannequinPos[1] + (ui->screenModeFlag ? 0.5f : 0.0f), 1e-3);
    auto* turn = preview->ItemGearMannequinRootbj->GetComponent<ItemTurnY>();
    ASSERT_NE(turn, nullptr);
    EXPECT_GT(turn->stopTime, 4.0f);
    // stopTime counts down and goes below zero when the pause ends. The cap of 400 frames makes a
    // pause that never ends fail the next check instead of hanging the test.
    for (int i = 0; i < 400 && turn->stopTime >= 0; ++i) Step();
    EXPECT_LT(turn->stopTime, 0.0f);
    const float resumed = turn->angle;
    // Adding 360 before the remainder folds both signs together: -180 gives 180, and 180 gives
    // 540, then 180. The 3 degrees allow for the turning done in the frame that ended the pause.
    EXPECT_NEAR(std::fmod(resumed + 360.0f, 360.0f), 180.0f, 3.0f);
    // Nothing selected: the preview is emptied.
    hub->itemPreviewNumberNow = -1;
    Step();
    EXPECT_EQ(preview->oldItemPreviewNumberNow, -1);
}

}  // namespace
