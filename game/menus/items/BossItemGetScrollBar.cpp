/*
 * Passes each move of the scroll bar on to ItemManeger as the preview position, and sends 1 once
 * at Start so that a preview is chosen before the bar is touched.
 */
#include "game/menus/items/BossItemGetScrollBar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Scrollbar.h"
#include "game/data/ItemManeger.h"

ENGINE_REGISTER(BossItemGetScrollBar) {}

void BossItemGetScrollBar::Start() {
    if (engine::GameObject* o = engine::Find("ItemManeger")) ItemManegerScript = o->GetComponent<ItemManeger>();
    auto* bar = gameObject()->GetComponent<engine::Scrollbar>();
    chkScrollbar = bar;
    if (bar) {
        engine::Ref<ItemManeger> items = ItemManegerScript;
        // Captures a copy of the handle, not this component, and checks it at every call.
        listener_ = bar->onValueChanged.AddListener([items](float v) {
            if (ItemManeger* m = items.Get()) m->GetItemPreviewChangeSliderValue(v);
        });
    }
    if (ItemManeger* items = ItemManegerScript.Get()) items->GetItemPreviewChangeSliderValue(1);
}

void BossItemGetScrollBar::OnDestroy() {
    // listener_ stays -1 if no bar was found in Start, and then there is nothing to remove.
    if (auto* bar = gameObject()->GetComponent<engine::Scrollbar>(); bar && listener_ >= 0)
        bar->onValueChanged.RemoveListener(listener_);
}
