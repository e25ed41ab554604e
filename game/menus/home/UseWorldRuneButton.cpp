/*
 * Start looks up the UI manager once and adds a click listener that keeps a reference to it, so a
 * click after the manager is gone does nothing.
 */
#include "game/menus/home/UseWorldRuneButton.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(UseWorldRuneButton) {}

void UseWorldRuneButton::Start() {
    if (engine::GameObject* o = engine::Find("UIManeger")) uiManegerScript = o->GetComponent<UIManeger>();
    engine::Ref<UIManeger> ui = uiManegerScript;
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([ui] {
            if (UIManeger* u = ui.Get()) u->BattleWorldLevelUpYesNo();
        });
}
