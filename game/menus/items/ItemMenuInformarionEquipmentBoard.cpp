/*
 * Draws the selected weapon or armour entry and redraws it when the tag, entry, selection or level
 * changes. Start launches a routine that waits for a hub with a selection, records the values to
 * compare against, prepares the digit widgets, fills the board and only then lets Update work.
 * BoardFill reads hub and save data afresh on each call. Entries are addressed by the hub's
 * setCounter, not by item ID.
 */
#include "game/menus/items/ItemMenuInformarionEquipmentBoard.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ItemMenuCommon.h"
#include "game/ui/MultipleDigits.h"

ENGINE_REGISTER(ItemMenuInformarionEquipmentBoard) {
    r.Field("ItemMenuInformarionEquipmentNameText", &ItemMenuInformarionEquipmentBoard::namePath);
    r.Field("ItemMenuInformarionEquipmentLevelText", &ItemMenuInformarionEquipmentBoard::levelPath);
    r.Field("ItemMenuInformarionEquipmentMAxLevelText", &ItemMenuInformarionEquipmentBoard::maxLevelPath);
    r.Field("AtkPowMultidigitObj", &ItemMenuInformarionEquipmentBoard::atkPath);
    r.Field("HealthMultidigitObj", &ItemMenuInformarionEquipmentBoard::healthPath);
}

void ItemMenuInformarionEquipmentBoard::Start() {
    updateFlag = false;
    discardFlag = false;
    StartRoutine(WaitForSelection());
}

// The component may sit on the object itself or on a child; null when neither has one.
MultipleDigits* ItemMenuInformarionEquipmentBoard::Digits(engine::GameObject* o) const {
    if (!o) return nullptr;
    MultipleDigits* d = o->GetComponent<MultipleDigits>();
    return d ? d : o->GetComponentInChildren<MultipleDigits>();
}

void ItemMenuInformarionEquipmentBoard::WidgetAlpha(engine::GameObject* o, float alpha) const {
    if (engine::CanvasGroup* g = o ? o->GetComponent<engine::CanvasGroup>() : nullptr) g->alpha = alpha;
}

// The level Update first compares against. Sub-category 0 reads the weapon list, any other the
// armour list; 0 without save data.
int64_t ItemMenuInformarionEquipmentBoard::SelectedLevel() const {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = hub ? hub->saveManegerScript.Get() : nullptr;
    if (!save) return 0;
    return hub->itemSubCategory != 0 ? save->targetArmorLeveNumlGet(hub->armorTagPushNumber)
                                     : save->targetWeaponLeveNumlGet(hub->weaponTagPushNumber);
}

engine::Routine ItemMenuInformarionEquipmentBoard::WaitForSelection() {
    GameMaster* hub = nullptr;
    // Looking up the hub here also fills gameMasterScript, which the other methods read directly
    // without searching.
    while (!(hub = ItemMenuCommon::Hub(gameMasterScript)) || hub->itemPreviewNumberNow < 0)
        co_await engine::NextFrame();
    oldPreviweNum = hub->setCounter;
    oldTagNum = hub->itemMenuSelectTag;
    oldLevel = SelectedLevel();
    if (MultipleDigits* d = Digits(engine::ObjectPath::Lazy(this, AtkPowMultidigitObj, atkPath)))
        d->MultipleDigitsInitBlack();
    if (MultipleDigits* d = Digits(engine::ObjectPath::Lazy(this, HealthMultidigitObj, healthPath)))
        d->MultipleDigitsInitBlack();
    BoardFill();
    // Set last, so Update cannot compare against values that are not recorded yet.
    updateFlag = true;
}

void ItemMenuInformarionEquipmentBoard::Update() {
    GameMaster* hub = gameMasterScript.Get();
    if (!updateFlag || !hub) return;
    // One cause is handled per frame. Going from tag 1, entry 3 to tag 2, entry 5 redraws for the
    // tag now and for the entry in the next frame.
    if (hub->itemMenuSelectTag != oldTagNum) {
        BoardFill();
        oldTagNum = hub->itemMenuSelectTag;
    } else if (hub->setCounter != oldPreviweNum) {
        BoardFill();
        oldPreviweNum = hub->setCounter;
    } else if (hub->itemPreviewNumberNow < 0) {
        // Remembers that the selection was lost. The next one may have the same tag and
        // setCounter, which the tests above would not notice, so its return forces a redraw.
        discardFlag = true;
    } else if (discardFlag) {
        BoardFill();
        discardFlag = false;
    } else if (SaveManeger* save = hub->saveManegerScript.Get()) {
        const int tag = hub->itemMenuSelectTag;
        // Starting from the old level makes tags other than weapon and armour compare as
        // unchanged.
        int64_t level = oldLevel;
        if (tag == 1 && hub->itemSubCategory == 0) level = save->targetWeaponLeveNumlGet(hub->setCounter);
        if (tag == 2 && hub->itemSubCategory == 1) level = save->targetArmorLeveNumlGet(hub->setCounter);
        if (level != oldLevel) {
            BoardFill();
            oldLevel = level;
        }
    }
}

void ItemMenuInformarionEquipmentBoard::BoardFill() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = hub ? hub->saveManegerScript.Get() : nullptr;
    if (!save) return;
    const int tag = hub->itemMenuSelectTag;
    // Outside these conditions the board keeps its previous contents; nothing is cleared.
    if ((tag != 1 && tag != 2) || hub->itemPreviewNumberNow < 0 || hub->itemMainCategory != 5) return;
    const bool weapon = hub->itemSubCategory == 0;
    const int n = hub->setCounter;
    ItemManeger* items = hub->ItemManegerScript.Get();
    LevelManeger* levels = hub->levelManegerScript.Get();
    const std::string jpName = weapon ? save->targetWeaponNameOnlyGet(n) : save->targetArmorNameOnlyGet(n);
    // The lookup needs the untranslated name from the save data; translation happens only for
    // display. Without an item manager the ID is -1.
    itemID = items ? items->GetItemIDfromitemName(jpName) : -1;
    const int64_t level = weapon ? save->targetWeaponLeveNumlGet(n) : save->targetArmorLeveNumlGet(n);
    const int64_t limit = weapon ? save->targetWeaponLimitLevelNumGet(n) : save->targetArmorLimitLevelNumGet(n);
    if (engine::Text* t = engine::ObjectPath::Lazy(this, ItemMenuInformarionEquipmentNameText, namePath))
        t->SetText(ItemMenuCommon::Translate(hub, jpName));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, ItemMenuInformarionEquipmentLevelText, levelPath))
        t->SetText(std::to_string(level));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, ItemMenuInformarionEquipmentMAxLevelText, maxLevelPath))
        t->SetText(std::to_string(limit));
    engine::GameObject* atk = engine::ObjectPath::Lazy(this, AtkPowMultidigitObj, atkPath);
    engine::GameObject* health = engine::ObjectPath::Lazy(this, HealthMultidigitObj, healthPath);
    // The two digit widgets exclude each other: a weapon gives attack alpha 1 and health alpha 0,
    // armour the reverse.
    WidgetAlpha(atk, weapon ? 1.0f : 0.0f);
    WidgetAlpha(health, weapon ? 0.0f : 1.0f);
    // Without level data the texts and alphas above are already set, and the digits keep their
    // last value.
    if (!levels) return;
    if (weapon) {
        if (MultipleDigits* d = Digits(atk)) d->MultipleDigitsSet(levels->PlayerAtkGetAllItemMenuWeapon(level));
    } else if (MultipleDigits* d = Digits(health)) {
        d->MultipleDigitsSet(levels->PlayerHPGetAllItemMenuArmor(level));
    }
}
