/*
 * Keeps one preview object under this component in step with the hub's itemPreviewNumberNow. Each
 * frame Update publishes this object's position, then clears, keeps or replaces the preview by
 * comparing that number with oldItemPreviewNumberNow. A new item runs PreviewDestroy, the category
 * lookup and NewItem, in that order; NewItem places the object unless a subclass overrides it.
 */
#include "game/menus/items/ItemPreview3DObjectUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ItemMenuCommon.h"

ENGINE_REGISTER(ItemPreview3DObjectUI) {}

void ItemPreview3DObjectUI::Start() {
    // Left at -1 even when a preview is placed below, so the first Update treats the item as newly
    // selected and sets its categories too.
    oldItemPreviewNumberNow = -1;
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    if (hub && ItemMenuCommon::Selected(hub->itemPreviewNumberNow)) PreviewPlace(*hub, hub->itemPreviewNumberNow);
}

void ItemPreview3DObjectUI::PreviewDestroy() {
    if (engine::GameObject* o = oldPreviewObj.Get()) engine::Destroy(o);
    oldPreviewObj = nullptr;
}

void ItemPreview3DObjectUI::PreviewPlace(GameMaster& hub, int id) {
    ItemManeger* items = hub.ItemManegerScript.Get();
    if (!items) return;
    const std::string path = items->GetPreviewItemObject(id);
    engine::GameObject* o = ItemMenuCommon::MakeUnder(path, gameObject());
    if (!o) return;
    oldPreviewObj = o;
    // Weapons and armour stand lower so their whole length fits the frame.
    const float y = items->GetItemmainCategoryFromItemID(id) == 5 ? -1.5f : 0.0f;
    o->transform()->SetLocalPosition({0, y, 0});
    o->transform()->SetLocalEulerAngles({0, y, 0});
}

void ItemPreview3DObjectUI::Update() {
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    if (!hub) return;
    hub->itemPreviewObjectPos = transform()->Position();
    const int id = hub->itemPreviewNumberNow;
    if (!ItemMenuCommon::Selected(id)) {
        oldItemPreviewNumberNow = -1;
        PreviewDestroy();
        return;
    }
    if (id == oldItemPreviewNumberNow) {
        SameItem(*hub);
        return;
    }
    PreviewDestroy();
    oldItemPreviewNumberNow = id;
    if (ItemManeger* items = hub->ItemManegerScript.Get()) {
        // The categories are set before NewItem, so an override can already read those of the new
        // item.
        hub->itemMainCategory = items->GetItemmainCategoryFromItemID(id);
        hub->itemSubCategory = items->GetItemmainSubCategoryFromItemID(id);
    }
    NewItem(*hub, id);
}
