// The item menu on the real main scene: lists by tag with the equipped marks and
// the remembered positions, equipping with the indices saved at once, gear slots,
// discarding with the index corrections, and the workshop visit.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/IconButton.h"
#include "game/menus/items/ItemDiscardMenu.h"
#include "game/menus/items/ItemListSelectMenu.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

class ItemMenuTest : public gametest::TopMenuTest {
protected:
    // Three weapons and two armours, whatever the new game gave.
    void ThreeWeaponsTwoArmours() {
        save->weaponEquipList.resize(1);
        save->armorEquipList.resize(1);
        for (const char* w : {"ノクスブレイド GⅠ", "ルーメンスタッフ GⅠ"}) save->GetEquipWeaponDataSet(w);
        save->GetEquipArmorDataSet("夜鴉のドレス GⅠ");
        save->weaponEquipNumber = 0;
        save->armorEquipNumber = 0;
    }
    ItemListSelectMenu* OpenOn(int tag) {
        hub->itemMenuSelectTag = tag;
        ui->ItemMenuInit();
        Run(0.5);
        return hub->itemListSelectMenuScript.Get();
    }
    IconButton* Icon(size_t i) {
        ItemListSelectMenu* list = hub->itemListSelectMenuScript.Get();
        auto icons = list ? list->Icons() : std::vector<IconButton*>{};
        return i < icons.size() ? icons[i] : nullptr;
    }
};

TEST_F(ItemMenuTest, TagsListTheirItemsMarkTheEquippedAndRememberPositions) {
    ThreeWeaponsTwoArmours();
    save->weaponEquipNumber = 2;
    hub->weaponTagPushNumber = 1;
    ItemListSelectMenu* list = OpenOn(1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ui->nowMenuNumber, 14);
    ASSERT_EQ(list->Icons().size(), 3u);
    EXPECT_TRUE(Icon(2)->equippedFlag);
    EXPECT_FALSE(Icon(1)->equippedFlag);
    // The remembered position is selected again.
    EXPECT_EQ(hub->setCounter, 1);
    EXPECT_EQ(hub->itemPreviewNumberNow, items->GetItemIDfromitemName("ノクスブレイド GⅠ"));
    EXPECT_FALSE(hub->equippedFlag);
    EXPECT_EQ(hub->equippedButtonObj.Get(), Icon(2)->gameObject());

    Icon(2)->IconButtonPush();
    EXPECT_TRUE(hub->equippedFlag);
    EXPECT_EQ(hub->weaponTagPushNumber, 2);
    EXPECT_EQ(Icon(1)->BackImage()->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(Icon(2)->BackImage()->color(), (engine::Color{1, 0, 0, 1}));

    // The tag shown again: nothing is rebuilt and the selection stays.
    IconButton* before = Icon(0);
    list->EquipmentWeaponPush();
    EXPECT_EQ(Icon(0), before);
    EXPECT_EQ(hub->setCounter, 2);

    // Potions: nothing selected until a tap.
    items->ItemCountRewrite(0, 3);
    items->ItemCountRewrite(9, 1);
    list->PosionPush();
    Step();
    EXPECT_EQ(hub->itemPreviewNumberNow, -1);
    EXPECT_EQ(hub->itemMenuSelectTag, 4);
    ASSERT_EQ(list->Icons().size(), items->GetItemListFromItemCategoryPeace(2, 0).size() +
                                        items->GetItemListFromItemCategoryPeace(2, 1).size() +
                                        items->GetItemListFromItemCategoryPeace(2, 2).size() +
                                        items->GetItemListFromItemCategoryPeace(2, 3).size());

    // The crystal tag has no button of its own: none shows the selected colour.
    list->CrystalPush();
    for (const auto& b : list->tagButton)
        if (b) { EXPECT_EQ(b->colors().normalColor, list->workColor2); }

    // A stored tag outside 0..6 opens the all tag.
    hub->itemMenuSelectTag = 42;
    list->setTagNumber = -1;
    list->InitTagSetting();
    EXPECT_EQ(hub->itemMenuSelectTag, 0);
    EXPECT_EQ(list->setTagNumber, 0);
}

TEST_F(ItemMenuTest, EquippingSavesTheIndexAtOnceAndGearSlotsExcludeEachOther) {
    ThreeWeaponsTwoArmours();
    OpenOn(2);
    ASSERT_NE(Icon(1), nullptr);
    Icon(1)->IconButtonPush();
    ui->ItemMenuEquipmentSwitchPush();
    EXPECT_EQ(save->armorEquipNumber, 1);
    EXPECT_EQ(save->Store().Load<int>("ArmorEquipNumber", -1), 1);
    EXPECT_TRUE(Icon(1)->equippedFlag);
    EXPECT_FALSE(Icon(0)->equippedFlag);

    hub->itemListSelectMenuScript->EquipmentWeaponPush();
    Icon(2)->IconButtonPush();
    ui->ItemMenuEquipmentSwitchPush();
    EXPECT_EQ(save->weaponEquipNumber, 2);
    EXPECT_EQ(save->Store().Load<int>("WeaponEquipNumber", -1), 2);

    const int back = items->GetItemIDfromitemName("夜鴉の小翼");
    const int waist = items->GetItemIDfromitemName("魂石のポーチ");
    items->ItemCountRewrite(back, 1);
    items->ItemCountRewrite(waist, 1);
    save->gearEquipNumber.assign(4, -1);
    save->gearTagPushNumber = 0;
    hub->itemListSelectMenuScript->EventGearPush();
    auto press = [&](int id) {
        for (IconButton* icon : hub->itemListSelectMenuScript->Icons())
            if (icon->itemID == id) return icon->IconButtonPush(), true;
        return false;
    };
    ASSERT_TRUE(press(back));
    ui->ItemMenuEquipmentSwitchPush();
    EXPECT_EQ(save->gearEquipNumber[1], back);
    ASSERT_TRUE(press(waist));
    ui->ItemMenuEquipmentSwitchPush();
    EXPECT_EQ(save->gearEquipNumber[1], -1);
    EXPECT_EQ(save->gearEquipNumber[2], waist);
    // The rebuilt list marks the worn item and keeps the selection.
    ASSERT_TRUE(press(waist));
    EXPECT_TRUE(hub->equippedFlag);
    ui->ItemGearRemovedPush();
    EXPECT_EQ(save->gearEquipNumber[1], -1);
    EXPECT_EQ(save->gearEquipNumber[2], -1);
}

TEST_F(ItemMenuTest, DiscardingCorrectsTheIndicesAndClearsTheRuneFlagsOnlyForTheRune) {
    ThreeWeaponsTwoArmours();
    save->weaponEquipNumber = 2;
    hub->weaponTagPushNumber = 0;
    OpenOn(1);
    // The equipped weapon cannot be discarded.
    Icon(2)->IconButtonPush();
    hub->itemListSelectMenuScript->DiscardButtonPush();
    EXPECT_FALSE(hub->DiscardButtonFlag);
    EXPECT_TRUE(ui->SPshotegeMessageFlag);
    // Discarding above the equipped entry keeps the same weapon equipped.
    const std::string equipped = save->targetWeaponNameOnlyGet(2);
    Icon(0)->IconButtonPush();
    hub->itemListSelectMenuScript->DiscardButtonPush();
    EXPECT_TRUE(hub->DiscardButtonFlag);
    Step();
    auto* board = engine::Find("ItemDiscardMenu(Clone)")->GetComponent<ItemDiscardMenu>();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(hub->DiscardButtonFlag);
    board->DiscardItemCountPlusPush();  // at the maximum of 1: refused
    EXPECT_EQ(board->discardItemCount, 1);
    board->DescardButtonPush();
    Step(2);
    EXPECT_EQ(save->weaponEquipList.size(), 2u);
    EXPECT_EQ(save->weaponEquipNumber, 1);
    EXPECT_EQ(save->targetWeaponNameOnlyGet(1), equipped);
    EXPECT_EQ(hub->itemListSelectMenuScript->Icons().size(), 2u);

    // Armour: the last entry at the remembered last position moves it up by one.
    hub->armorTagPushNumber = 1;
    hub->itemListSelectMenuScript->EquipmentArmorPush();
    EXPECT_EQ(hub->setCounter, 1);
    hub->itemListSelectMenuScript->ItemDustFixButtonPush(1);
    Step(2);
    EXPECT_EQ(save->armorEquipList.size(), 1u);
    EXPECT_EQ(hub->armorTagPushNumber, 0);
    EXPECT_EQ(save->armorEquipNumber, 0);

    // The all tag: 3 of 5 units leave 2; the rune clears the two world-rune flags.
    for (int id : {0, 23}) items->ItemCountRewrite(id, 5);
    for (const char* key : {"ヴォルンホロウ世界のルーン", "裏世界世界のルーン"}) save->AwardConditionFlagSet(key, true);
    hub->itemListSelectMenuScript->AllPush();
    auto press = [&](int id) {
        for (IconButton* icon : hub->itemListSelectMenuScript->Icons())
            if (icon->itemID == id) return icon->IconButtonPush(), true;
        return false;
    };
    ASSERT_TRUE(press(0));
    hub->itemListSelectMenuScript->DiscardButtonPush();
    Step();
    board->DiscardItemCountPlusPush();
    board->DiscardItemCountPlusPush();
    EXPECT_EQ(board->discardItemCount, 3);
    board->DescardButtonPush();
    Step(2);
    EXPECT_EQ(items->GetItemCountFromItemID(0), 2);
    EXPECT_TRUE(save->AwardConditionCheck("ヴォルンホロウ世界のルーン"));
    ASSERT_TRUE(press(23));
    hub->itemListSelectMenuScript->ItemDustFixButtonPush(5);
    Step(2);
    EXPECT_EQ(items->GetItemCountFromItemID(23), 0);
    EXPECT_FALSE(save->AwardConditionCheck("ヴォルンホロウ世界のルーン"));
    EXPECT_FALSE(save->AwardConditionCheck("裏世界世界のルーン"));
    EXPECT_FALSE(press(23));
}

TEST_F(ItemMenuTest, LeavingTheWeaponWorkshopRestoresTheEquippedWeapon) {
    ThreeWeaponsTwoArmours();
    OpenOn(1);
    Icon(1)->IconButtonPush();
    ui->ItemMenuToWeaponworkshop();
    EXPECT_EQ(save->weaponEquipNumber, 1);
    EXPECT_EQ(ui->weaponEquipNumberBak, 0);
    save->weaponEquipNumber = 2;  // the workshop moved on to another entry
    ui->WeaponworkshopToItemMenu();
    EXPECT_EQ(save->weaponEquipNumber, 0);
    EXPECT_EQ(hub->setCounter, 2);
    Run(1.0);
    EXPECT_EQ(ui->nowMenuNumber, 14);
}

}  // namespace
