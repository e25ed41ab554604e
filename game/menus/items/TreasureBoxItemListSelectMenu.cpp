/*
 * Chooses a list of item IDs by mode and has IconButtonTreasureBox build the buttons for it at
 * start. Start resolves the managers, ListChoose picks the list, and the build callback gives a
 * button its link back to this menu. The menu keeps the image of the pressed button so that
 * PressButtonImageSet can reset it when another is chosen.
 */
#include "game/menus/items/TreasureBoxItemListSelectMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"
#include "game/data/ItemManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/IconButtonTreasureBox.h"

ENGINE_REGISTER(TreasureBoxItemListSelectMenu) {
    r.Field("gameOverFlag", &TreasureBoxItemListSelectMenu::gameOverFlag);
    r.Field("healingPointFlag", &TreasureBoxItemListSelectMenu::healingPointFlag);
    r.Field("healingAfterPointFlag", &TreasureBoxItemListSelectMenu::healingAfterPointFlag);
    r.Field("pauseMenuItemFlag", &TreasureBoxItemListSelectMenu::pauseMenuItemFlag);
    r.Field("contentObject", &TreasureBoxItemListSelectMenu::contentObjectPath);
}

namespace {
constexpr int kConsumableCategory = 2;
}

// Resets the former image to white unless it is the same one, then remembers the new one. Null
// resets the old image and leaves none remembered.
void TreasureBoxItemListSelectMenu::PressButtonImageSet(engine::Image* image) {
    if (engine::Image* old = pressButtonBack.Get(); old && old != image) old->SetColor({1, 1, 1, 1});
    pressButtonBack = image;
}

// The flags are tested in order and the first one set wins, so a part with several behaves as the
// earliest.
std::vector<int> TreasureBoxItemListSelectMenu::ListChoose(ItemManeger& items, BlackBoard* board) {
    if (gameOverFlag)
        return items.GetItemListFromItemCategoryPeace(GameMaster::kContinueItemCategory,
                                                      GameMaster::kContinueItemSubCategory);
    if (healingPointFlag) {
        // Five rows from 63 give 63 to 67; a roll of 2 gives row 65.
        const int row = kHealPointFirstRow + engine::Random::Range(0, kHealPointRows);
        if (board) board->Pet01HealPointGetItemTableNumer = row;
        // Must come before the getter, which takes no row of its own.
        items.GetItemListFromBossTreasureBoxItemSet(row, false);
        std::vector<int> roll = items.GetItemListFromBossTreasureBoxItem();
        // Kept on the board because the healingAfterPointFlag mode shows this same list instead of
        // rolling again; without a board nothing is kept.
        if (board) board->Pet01GetItemListBufferSet(roll);
        return roll;
    }
    if (healingAfterPointFlag) return board ? board->Pet01GetItemListBufferGet() : std::vector<int>{};
    if (pauseMenuItemFlag) return items.GetItemListFromItemMainCategoryPeace(kConsumableCategory);
    return items.GetItemListFromBossTreasureBoxItem();
}

void TreasureBoxItemListSelectMenu::Start() {
    pressButtonBack = nullptr;
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
        gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    }
    GameMaster* hub = gameMasterScript.Get();
    if (hub) ItemManegerScript = hub->ItemManegerScript;
    ItemManeger* items = ItemManegerScript.Get();
    if (!items) {
        engine::Log::Warning("TreasureBoxItemListSelectMenu: no item manager; the list stays empty");
        return;
    }
    contensButtonObj = engine::Template::Load(kButtonTemplate);
    itemList = ListChoose(*items, gameMasterBaclCoardScript.Get());
    engine::Transform* content = engine::ObjectPath::Lazy(this, contentObject, contentObjectPath);
    // Without a content object the buttons go straight under this one.
    if (!content) content = transform();
    int made = 0;
    if (contensButtonObj) {
        engine::Ref<TreasureBoxItemListSelectMenu> self = this;
        pressButtonBack = IconButtonTreasureBox::ListBuild(world(), *contensButtonObj, content, itemList, hub,
                                                           [&](IconButtonTreasureBox& b) {
                                                               b.TreasureBoxItemListSelectMenuScript = self;
                                                               ++made;
                                                           });
    }
    // Counts the buttons the build reported, not the list's length, so it is 0 when the template
    // did not load.
    items->maxItem = made;
}
