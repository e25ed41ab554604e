/*
 * Copies the selected item's data from the item manager into the board's texts. Start fills the
 * board once and notes the hub's preview number; Update compares that number each frame and
 * refills on a change. BoardFill writes the general texts for any item and goes on to the gear
 * texts only for main category 8. The text objects are looked up through their template paths at
 * the point of use.
 */
#include "game/menus/items/ItemMenuInformarionBoard.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ItemMenuCommon.h"

ENGINE_REGISTER(ItemMenuInformarionBoard) {
    r.Field("ContinueItemNameText", &ItemMenuInformarionBoard::namePath);
    r.Field("ContinueitemDescriptionNameText", &ItemMenuInformarionBoard::descriptionPath);
    r.Field("ContinueItemCountText", &ItemMenuInformarionBoard::countPath);
    r.Field("ContinueItemMaxCountText", &ItemMenuInformarionBoard::maxCountPath);
    r.Field("GearItemInformatoinBoardObj", &ItemMenuInformarionBoard::gearBoardPath);
    r.Field("GearItemNameText", &ItemMenuInformarionBoard::gearNamePath);
    r.Field("GearItemDescriptionNameText", &ItemMenuInformarionBoard::gearDescriptionPath);
    r.Field("GearItemEquipPosText", &ItemMenuInformarionBoard::gearPosPath);
}

namespace {
// The first maximum no longer written out: 999 appears as "999", 1000 as "999+".
constexpr int kMaxShown = 1000;
void Put(engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
}  // namespace

void ItemMenuInformarionBoard::Start() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    oldPreviweNum = hub ? hub->itemPreviewNumberNow : -1;
    if (engine::GameObject* gear = engine::ObjectPath::Lazy(this, GearItemInformatoinBoardObj, gearBoardPath))
        gear->SetActive(hub && hub->itemMainCategory == 8 && hub->itemPreviewNumberNow >= 0);
    BoardFill();
}

void ItemMenuInformarionBoard::Update() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    // A change to a negative number passes this test too, but BoardFill then returns early, so the
    // texts keep the last item's data.
    if (!hub || hub->itemPreviewNumberNow == oldPreviweNum) return;
    if (engine::GameObject* gear = engine::ObjectPath::Lazy(this, GearItemInformatoinBoardObj, gearBoardPath))
        gear->SetActive(hub->itemMainCategory == 8);
    BoardFill();
    oldPreviweNum = hub->itemPreviewNumberNow;
}

void ItemMenuInformarionBoard::BoardFill() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    ItemManeger* items = hub ? hub->ItemManegerScript.Get() : nullptr;
    if (!items || hub->itemPreviewNumberNow < 0) return;
    const int id = hub->itemPreviewNumberNow;
    const std::string name = items->GetItemNameFromItemID(id);
    const std::string description = items->GetItemDescriptionFromItemID(id);
    Put(engine::ObjectPath::Lazy(this, ContinueItemNameText, namePath), name);
    Put(engine::ObjectPath::Lazy(this, ContinueitemDescriptionNameText, descriptionPath), description);
    Put(engine::ObjectPath::Lazy(this, ContinueItemCountText, countPath),
        std::to_string(items->GetItemCountFromItemID(id)));
    const int max = items->GetItemMaxCountFromItemID(id);
    Put(engine::ObjectPath::Lazy(this, ContinueItemMaxCountText, maxCountPath),
        max < kMaxShown ? std::to_string(max) : std::string("999+"));
    // Other categories end here and leave the gear texts as they were.
    if (items->GetItemmainCategoryFromItemID(id) != 8) return;
    Put(engine::ObjectPath::Lazy(this, GearItemNameText, gearNamePath), name);
    Put(engine::ObjectPath::Lazy(this, GearItemDescriptionNameText, gearDescriptionPath), description);
    const int sub = items->GetItemmainSubCategoryFromItemID(id);
    // Guards the index into gearPosName: sub-category 3 picks its last entry, while 4 or -1 leaves
    // the position text unchanged.
    if (sub >= 0 && sub < static_cast<int>(gearPosName.size()))
        Put(engine::ObjectPath::Lazy(this, GearItemEquipPosText, gearPosPath),
            ItemMenuCommon::Translate(hub, gearPosName[static_cast<size_t>(sub)]));
}
