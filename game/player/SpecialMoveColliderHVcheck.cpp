/*
 * Sets the object's scale every frame from UIManeger's screenModeFlag, so a turn of the screen
 * needs no event; without a UIManeger the landscape size applies.
 */
#include "game/player/SpecialMoveColliderHVcheck.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(SpecialMoveColliderHVcheck) {}

void SpecialMoveColliderHVcheck::Start() {
    workV = {1.3f, 1.3f, 1.3f};
    workV2 = {0.6f, 0.6f, 0.6f};
    if (engine::GameObject* ui = engine::Find("UIManeger")) uiManegerScript = ui->GetComponent<UIManeger>();
}

void SpecialMoveColliderHVcheck::Update() {
    const UIManeger* ui = uiManegerScript.Get();
    transform()->SetLocalScale(ui && ui->screenModeFlag ? workV2 : workV);
}
