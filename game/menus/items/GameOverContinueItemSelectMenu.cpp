/*
 * Lists the continue items the player can choose from after a game over, one button each. Start
 * finds the hub and its item manager, asks for the items of the continue category, and has
 * IconButtonTreasureBox build the buttons. Each button receives a reference back to this menu, and
 * PressButtonImageSet keeps track of the image that is currently marked.
 */
#include "game/menus/items/GameOverContinueItemSelectMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/IconButtonTreasureBox.h"

ENGINE_REGISTER(GameOverContinueItemSelectMenu) {
    r.Field("contentObject", &GameOverContinueItemSelectMenu::contentObjectPath);
}

// The comparison matters when the same icon is passed twice: without it, the icon still chosen
// would be turned white.
void GameOverContinueItemSelectMenu::PressButtonImageSet(engine::Image* image) {
    if (engine::Image* old = pressButtonBack.Get(); old && old != image) old->SetColor({1, 1, 1, 1});
    pressButtonBack = image;
}

void GameOverContinueItemSelectMenu::Start() {
    pressButtonBack = nullptr;
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
    }
    GameMaster* hub = gameMasterScript.Get();
    if (hub) ItemManegerScript = hub->ItemManegerScript;
    ItemManeger* items = ItemManegerScript.Get();
    if (!items) {
        engine::Log::Warning("GameOverContinueItemSelectMenu: no item manager; no continue item is listed");
        return;
    }
    contensButtonObj = engine::Template::Load(kButtonTemplate);
    itemList = items->GetItemListFromItemCategoryPeace(GameMaster::kContinueItemCategory,
                                                       GameMaster::kContinueItemSubCategory);
    engine::Transform* content = engine::ObjectPath::Lazy(this, contentObject, contentObjectPath);
    // When the path finds no scroll content, the buttons are placed directly under this object, so
    // the items can still be listed.
    if (!content) content = transform();
    int made = 0;
    if (contensButtonObj) {
        engine::Ref<GameOverContinueItemSelectMenu> self = this;
        // The callback runs for the buttons as they are built and counts them. It captures by
        // reference, which relies on ListBuild calling it before returning.
        pressButtonBack = IconButtonTreasureBox::ListBuild(world(), *contensButtonObj, content, itemList, hub,
                                                           [&](IconButtonTreasureBox& b) {
                                                               b.GameOverContinueItemSelectMenuScript = self;
                                                               ++made;
                                                           });
    }
    // This is the number of buttons made, not the length of the list, so it is 0 when the template
    // did not load.
    items->maxItem = made;
}
