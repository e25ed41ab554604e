/*
 * Links the scroll bar to the item manager: Start looks both up, subscribes OnValueChange to the
 * bar and sends one opening value, so a preview is chosen before the player scrolls. OnValueChange
 * passes the value on unchanged and drops it when no manager was found.
 */
#include "game/flow/ContinueItemSelectItemScrollBar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Scrollbar.h"
#include "game/data/ItemManeger.h"

ENGINE_REGISTER(ContinueItemSelectItemScrollBar) {
    r.Method("OnValueChange", &ContinueItemSelectItemScrollBar::OnValueChange);
}

void ContinueItemSelectItemScrollBar::Start() {
    if (engine::GameObject* o = engine::Find("ItemManeger")) ItemManegerScript = o->GetComponent<ItemManeger>();
    chkScrollbar = gameObject()->GetComponent<engine::Scrollbar>();
    if (engine::Scrollbar* bar = chkScrollbar.Get()) {
        engine::Ref<ContinueItemSelectItemScrollBar> self = this;
        // The listener holds a Ref, not a raw pointer, and checks it at each call before using
        // this component.
        bar->onValueChanged.AddListener([self](float v) {
            if (ContinueItemSelectItemScrollBar* s = self.Get()) s->OnValueChange(v);
        });
    } else {
        engine::Log::Warning("ContinueItemSelectItemScrollBar: no Scrollbar on \"", name(), "\"");
    }
    // The list opens on its first item.
    OnValueChange(1.0f);
}

void ContinueItemSelectItemScrollBar::OnValueChange(float value) {
    if (ItemManeger* items = ItemManegerScript.Get()) items->ItemPreviewChangeSliderValue(value);
}
