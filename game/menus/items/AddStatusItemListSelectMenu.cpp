/*
 * Builds a list of icons from the saved weapons or armour and keeps track of the chosen index.
 * Start collects the managers from the hub and starts a short wait, after which ListBuild creates
 * the icons and marks a first choice. From then on Update copies setCounter to the target or
 * material slot of the flag board. Taps reach this class through the icon, which sets setCounter
 * and calls PressButtonImageSet.
 */
#include "game/menus/items/AddStatusItemListSelectMenu.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/menus/items/AddStatusIconButton.h"
#include "game/menus/items/WorkshopPartTools.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(AddStatusItemListSelectMenu) {
    r.Field("contentObject", &AddStatusItemListSelectMenu::contentObjectPath);
    r.Field("selectMaterialNumber", &AddStatusItemListSelectMenu::selectMaterialNumber);
    r.Field("selectCategoryNumber", &AddStatusItemListSelectMenu::selectCategoryNumber);
}

void AddStatusItemListSelectMenu::Awake() { upDateFlag = false; }

void AddStatusItemListSelectMenu::Start() {
    pressButtonBack = nullptr;
    GameMaster* hub = workshop::Hub();
    gameMasterScript = hub;
    if (hub) {
        gameMasterBaclCoardScript = hub->gameMasterBaclCoardScript;
        audioManegerScript = hub->audioManegerScript;
        ItemManegerScript = hub->ItemManegerScript;
        saveManegerScript = hub->saveManegerScript;
        uiManegerScript = hub->uiManegerScript;
        translattionManegerScript = hub->translattionManeger;
        hub->DiscardButtonFlag = false;
        // These lists are never the item menu's own list.
        hub->itemListSelectMenuScript = nullptr;
    }
    contentObject = workshop::Child(*this, contentObjectPath);
    // Without a content child of its own, the list places the icons directly under its own object.
    if (!contentObject) contentObject = gameObject();
    contensButtonObj = engine::Template::Load(kIconTemplate);
    StartRoutine(ListStart());
}

engine::Routine AddStatusItemListSelectMenu::ListStart() {
    co_await engine::Wait(0.2f);
    ListBuild();
}

// Clears the content first, so calling it again replaces the icons instead of adding a second set.
void AddStatusItemListSelectMenu::ListBuild() {
    if (engine::GameObject* content = contentObject.Get())
        for (engine::Transform* child : content->transform()->Children()) engine::Destroy(child->gameObject());
    SaveManeger* save = saveManegerScript.Get();
    ItemManeger* items = ItemManegerScript.Get();
    GameMaster* hub = gameMasterScript.Get();
    UIManeger* ui = uiManegerScript.Get();
    // Emptied before the manager check, so a build that stops early leaves no old entries here.
    itemIDtagList.clear();
    if (!save || !items || !hub) return;
    const bool weapons = selectCategoryNumber == 0;
    itemIDwork = weapons ? save->GetItemListWeaponEquipList() : save->GetItemListArmorEquipList();
    itemIDtagList = itemIDwork;
    tagNumber = weapons ? hub->weaponTagPushNumber : hub->armorTagPushNumber;
    // Keeps the two lists apart at the start. With tag 3 the target list marks 3 and the material
    // list 0; with tag 0 they mark 0 and 1. In a list of one entry, index 1 matches no icon and
    // setCounter stays as it was.
    const int preselect = selectMaterialNumber == 0 ? tagNumber : (tagNumber == 0 ? 1 : 0);
    if (!contensButtonObj) {
        engine::Log::Error("AddStatusItemListSelectMenu: the icon template \"", kIconTemplate, "\" is missing");
    } else {
        for (int i = 0; i < static_cast<int>(itemIDtagList.size()); ++i) {
            engine::GameObject* o =
                engine::Instantiate(*contensButtonObj, contentObject ? contentObject->transform() : nullptr);
            AddStatusIconButton* icon = o ? o->GetComponent<AddStatusIconButton>() : nullptr;
            if (!icon) continue;
            const int id = itemIDtagList[i];
            icon->itemID = id;
            icon->itemMainCategory = items->GetItemmainCategoryFromItemID(id);
            icon->itemSubCategory = items->GetItemmainSubCategoryFromItemID(id);
            icon->iconImageData = items->Item2dIconGet(id);
            icon->addStatusItemListSelectMenu = this;
            // The position in the saved list, not the item ID, identifies the entry from here on;
            // the flag board and the save calls of the result use the same index.
            icon->setCounter = i;
            // Compared by position, so of two equal weapons only the equipped one gets the mark.
            if (weapons && ui) icon->equippedFlag = i == ui->weaponEquipNumberBak;
            if (i == preselect) {
                // Allowed before IconInit because the icon finds its image on demand.
                icon->IcomButtonPress();
                setCounter = i;
                pressButtonBack = icon->IconImage();
            }
            if (!weapons && ui) icon->equippedFlag = i == ui->armorEquipNumberBak;
            // Comes last, since it reads the sprite name and the equipped flag set above.
            icon->IconInit();
        }
    }
    upDateFlag = true;
}

void AddStatusItemListSelectMenu::Update() {
    // Before the build setCounter is not yet the marked icon's index, so it must not reach the
    // board.
    if (!upDateFlag) return;
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!board) return;
    // Runs every frame, so while this list updates, a value written to its slot from elsewhere is
    // replaced by setCounter.
    if (selectMaterialNumber == 1) board->addStatusMaterialItemSetCounter = setCounter;
    else board->addStatusTargetItemSetCounter = setCounter;
}

// Clears the tint of the previous choice and remembers the new image; tinting the new one is left
// to the caller, after this call.
void AddStatusItemListSelectMenu::PressButtonImageSet(engine::Image* image) {
    workshop::Tint(pressButtonBack.Get(), false);
    pressButtonBack = image;
}
