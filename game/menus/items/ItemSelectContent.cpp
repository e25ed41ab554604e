/*
 * Fills this object with one board per item of the configured category. Start finds the managers,
 * loads the board template and the category's ids, then either makes all the boards at once or,
 * with RegenerationItemFlag set, only those up to the current weapon's grade. In that mode Update
 * compares the save's weaponEquipNumber with the remembered one and rebuilds the boards when they
 * differ. BoardsMake and BoardItemSet are static and use no state of this list, so other lists can
 * share them.
 */
#include "game/menus/items/ItemSelectContent.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/ContiueItemSelectItemBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/SelectItemInlyBoard.h"
#include "game/menus/items/SelectItemOnlyBoard.h"

ENGINE_REGISTER(ItemSelectContent) {
    r.Field("contentPrefabName", &ItemSelectContent::contentPrefabName);
    r.Field("itemMainCategory", &ItemSelectContent::itemMainCategory);
    r.Field("itemsubCategory", &ItemSelectContent::itemsubCategory);
    r.Field("RegenerationItemFlag", &ItemSelectContent::RegenerationItemFlag);
}

// Tries the three board components in a fixed order and gives the id to the first one found, so a
// row carrying two of them fills only the earlier.
bool ItemSelectContent::BoardItemSet(engine::GameObject* row, int id) {
    if (!row) return false;
    if (auto* b = row->GetComponent<ContiueItemSelectItemBoard>()) {
        b->itemID = id;
        return true;
    }
    if (auto* b = row->GetComponent<SelectItemOnlyBoard>()) {
        b->itemID = id;
        return true;
    }
    if (auto* b = row->GetComponent<SelectItemInlyBoard>()) {
        b->itemID = id;
        return true;
    }
    engine::Log::Warning("ItemSelectContent: the board \"", row->name(), "\" shows no item; item ", id, " is left out");
    return false;
}

int ItemSelectContent::BoardsMake(engine::World& world, const engine::Template& board, engine::Transform* parent,
                                  const std::vector<int>& ids) {
    int made = 0;
    for (const int id : ids) {
        engine::GameObject* row = board.Instantiate(world, parent);
        // A row that could not be made is skipped and not counted; the remaining ids still get
        // theirs.
        if (!row) continue;
        BoardItemSet(row, id);
        ++made;
    }
    return made;
}

void ItemSelectContent::Start() {
    engine::GameObject* o = engine::Find("GameMaster");
    if (GameMaster* hub = o ? o->GetComponent<GameMaster>() : nullptr) {
        items_ = hub->ItemManegerScript;
        save_ = hub->saveManegerScript;
    }
    ItemManeger* items = items_.Get();
    if (!items) {
        engine::Log::Warning("ItemSelectContent: no item manager; the list stays empty");
        return;
    }
    ContinueItemSelectNumberBoardObj = engine::Template::Load("UI/" + contentPrefabName);
    itemList = items->GetItemListFromItemCategory(itemMainCategory, itemsubCategory);
    // Set before the template check, so the count is right even when no board can be shown.
    items->maxItem = static_cast<int>(itemList.size());
    if (!ContinueItemSelectNumberBoardObj) return;  // the loader has logged the missing board
    if (RegenerationItemFlag) {
        // Remembering the weapon now keeps the first Update from rebuilding boards that were only
        // just made.
        oldWeaponEquipNumber = save_ ? save_->weaponEquipNumber : 0;
        RegenerationBoardsMake();
        upDateStart = true;
        return;
    }
    BoardsMake(world(), *ContinueItemSelectNumberBoardObj, transform(), itemList);
}

void ItemSelectContent::RegenerationBoardsMake() {
    ItemManeger* items = items_.Get();
    SaveManeger* save = save_.Get();
    if (!items || !save || !ContinueItemSelectNumberBoardObj) return;
    // One crystal per grade, from the lowest up to the weapon's own; a category
    // shorter than that shows what it has.
    const int grade = save->NowWeaponGradeGet();
    std::vector<int> ids;
    // Grades count from 0: grade 2 with five items takes indexes 0 to 2, three boards, while grade
    // 4 with three items stops at the list's end.
    for (int i = 0; i <= grade && i < static_cast<int>(itemList.size()); ++i) ids.push_back(itemList[i]);
    BoardsMake(world(), *ContinueItemSelectNumberBoardObj, transform(), ids);
    items->maxItem = grade + 1;
    // Puts the list back to its start height, as it may have been moved while the previous boards
    // were shown.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        engine::Vector2 p = rect->AnchoredPosition();
        p.y = 0;
        rect->SetAnchoredPosition(p);
    }
}

void ItemSelectContent::Update() {
    if (!RegenerationItemFlag || !upDateStart) return;
    const SaveManeger* save = save_.Get();
    if (!save || save->weaponEquipNumber == oldWeaponEquipNumber) return;
    for (engine::Transform* child : transform()->Children()) engine::Destroy(child->gameObject());
    // The old boards go at the end of the frame; the new ones stand beside them until then.
    RegenerationBoardsMake();
    // Stored after the rebuild, so the next frame finds no difference and leaves the boards alone.
    oldWeaponEquipNumber = save->weaponEquipNumber;
}
