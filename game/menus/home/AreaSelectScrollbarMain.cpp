/*
 * Connects a scrollbar to the mini-map ring: Start finds the manager and adds a listener that
 * hands each new value to it.
 */
#include "game/menus/home/AreaSelectScrollbarMain.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Scrollbar.h"
#include "game/stage/MiniMapManeger.h"

ENGINE_REGISTER(AreaSelectScrollbarMain) {}

void AreaSelectScrollbarMain::Start() {
    if (engine::GameObject* o = engine::Find("MiniMapManeger")) miniMapManeger = o->GetComponent<MiniMapManeger>();
    auto* bar = gameObject()->GetComponent<engine::Scrollbar>();
    if (!bar) return;
    // Captures a copy of the reference instead of `this`, so the listener does not use this
    // component, and asks for the manager again on each change.
    bar->onValueChanged.AddListener([maps = miniMapManeger](float v) {
        if (MiniMapManeger* m = maps.Get()) m->AreaSelectMiniMapTurn(v);
    });
}
