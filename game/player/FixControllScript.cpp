#include "game/player/FixControllScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Template.h"
#include "engine/services/Screen.h"
#include "engine/tween/Tween.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/player/TapControll.h"

ENGINE_REGISTER(FixControllScript) {
    r.Method("SetOnMarker", &FixControllScript::SetOnMarker);
    r.Method("SetOffMarker", &FixControllScript::SetOffMarker);
    r.Method("FixControllerScreenIn", &FixControllScript::FixControllerScreenIn);
    r.Method("FixControllerScreenOut", &FixControllScript::FixControllerScreenOut);
}

void FixControllScript::Awake() {
    if (engine::GameObject* hub = engine::Find("GameMaster"))
        gameMasterBaclCoardScript = hub->GetComponent<BlackBoard>();
    int setting = 0;
    if (engine::GameObject* save = engine::Find("SaveManeger"))
        if (auto* s = save->GetComponent<SaveManeger>()) setting = s->OptionSettingValueRead("ControllerFlag");
    switch (TapControll::ControllerModeOf(setting)) {
        case 0:
        case 3:
            controllerViewPointH = {0.92f, 0.27f, 500};
            controllerViewPointV = {0.82f, 0.16f, 500};
            break;
        default:
            controllerViewPointH = {0.18f, 0.27f, 500};
            controllerViewPointV = {0.28f, 0.16f, 500};
            break;
    }
    if (engine::GameObject* cam = engine::Find("TapEffectObjCamera")) camera = cam->GetComponent<engine::Camera>();
    if (engine::GameObject* knob = engine::Instantiate("Prefab/Effect/fixControllerStick", transform())) {
        if (TapControll::ControllerModeOf(setting) == 2) {
            engine::Vector3 p = knob->transform()->LocalPosition();
            p.z = 10;
            knob->transform()->SetLocalPosition(p);
        }
        stickSpriteObj = knob;
        stickSpriteRender = knob->GetComponentInChildren<engine::Renderer>();
        centerPosition = knob->transform()->LocalPosition();
    }
    FixControllerScreenIn();
    OldscreenFlag = screenFlag;
    SetOffMarker();
}

void FixControllScript::Update() {
    const bool landscape = engine::Screen::Height() < engine::Screen::Width();
    if (landscape != OldscreenFlag) {
        FixControllerScreenIn();
        OldscreenFlag = screenFlag;
    }
}

void FixControllScript::FixControllerScreenIn() {
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) {
        board->FixControllerDispFlag = true;
        fixControllerDispF = true;
    }
    screenFlag = engine::Screen::Height() < engine::Screen::Width();
    engine::Tween::Kill(transform());
    const engine::Camera* cam = camera.Get();
    if (cam)
        finControllerPosition = cam->ViewportToWorldPoint(screenFlag ? controllerViewPointH : controllerViewPointV);
    else finControllerPosition = transform()->Position();
    engine::Tween::Move(transform(), finControllerPosition, 0.2f);
    transform()->SetLocalScale(screenFlag ? fixControllerScaleH : fixControllerScaleV);
}

void FixControllScript::FixControllerScreenOut() {
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->FixControllerDispFlag = false;
    engine::Vector3 p = transform()->Position();
    p.x = 120;
    engine::Tween::Move(transform(), p, 0.3f);
}

void FixControllScript::SetOnMarker() {
    engine::GameObject* knob = stickSpriteObj.Get();
    if (!knob) return;
    knob->transform()->SetLocalScale(scalehalf);
    if (engine::Renderer* r = stickSpriteRender.Get()) r->material().color = onColor;
}

void FixControllScript::SetOffMarker() {
    engine::GameObject* knob = stickSpriteObj.Get();
    if (!knob) return;
    knob->transform()->SetLocalPosition(centerPosition);
    knob->transform()->SetLocalScale(scaleOne);
    if (engine::Renderer* r = stickSpriteRender.Get()) r->material().color = offColor;
}

void FixControllScript::SetStickPosition(engine::Vector3 pos) {
    if (engine::GameObject* knob = stickSpriteObj.Get()) knob->transform()->SetLocalPosition(centerPosition + pos);
}
