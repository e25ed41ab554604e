#include "game/player/FixControllScript.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/player/FixControllerPlacement.h"
#include "game/player/TapControll.h"

ENGINE_REGISTER(FixControllScript) {
    r.CustomField("offMarker", [](FixControllScript& s, const nlohmann::json& j, std::string& err) {
        return FixControllerPlacement::SpriteField(j, s.offMarker, err);
    });
    r.CustomField("onMarker", [](FixControllScript& s, const nlohmann::json& j, std::string& err) {
        return FixControllerPlacement::SpriteField(j, s.onMarker, err);
    });
    r.Method("SetOnMarker", &FixControllScript::SetOnMarker);
    r.Method("SetOffMarker", &FixControllScript::SetOffMarker);
    r.Method("FixControllerScreenIn", &FixControllScript::FixControllerScreenIn);
    r.Method("FixControllerScreenOut", &FixControllScript::FixControllerScreenOut);
}

void FixControllScript::Awake() {
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* hub = gameMasterObj.Get()) gameMasterBaclCoardScript = hub->GetComponent<BlackBoard>();
    if (engine::GameObject* save = engine::Find("SaveManeger")) saveManegerScript = save->GetComponent<SaveManeger>();
    // The raw setting: a value outside the four modes keeps the default corner.
    SaveManeger* save = saveManegerScript.Get();
    const int setting = save ? save->OptionSettingValueRead("ControllerFlag") : 0;
    switch (setting) {
        case 0:
        case 3:
            controllerViewPointH = {0.92f, 0.27f, 500};
            controllerViewPointV = {0.82f, 0.16f, 500};
            break;
        case 1:
        case 2:
            controllerViewPointH = {0.18f, 0.27f, 500};
            controllerViewPointV = {0.28f, 0.16f, 500};
            break;
        default: break;
    }
    fixControllerScaleH = {0.85f, 0.85f, 0.85f};
    fixControllerScaleV = {0.5f, 0.5f, 0.5f};
    if (engine::GameObject* cam = engine::Find("TapEffectObjCamera")) camera = cam->GetComponent<engine::Camera>();

    if (engine::GameObject* knob = engine::Instantiate(kStickTemplate, transform())) {
        if (setting == 2) {
            engine::Vector3 p = knob->transform()->LocalPosition();
            p.z = 10;
            knob->transform()->SetLocalPosition(p);
        }
        stickSpriteObj = knob;
        stickSpriteRender = knob->GetComponentInChildren<engine::SpriteRenderer>();
        centerPosition = knob->transform()->LocalPosition();
    }

    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->FixControllerDispFlag = true;
    fixControllerDispF = true;
    // The second placement restarts the move the first one began.
    FixControllerScreenIn();
    FixControllerScreenIn();
    OldscreenFlag = screenFlag;

    scaleOne = {1, 1, 1};
    scalehalf = {0.2f, 0.2f, 0.2f};
    SetOffMarker();
}

void FixControllScript::Update() {
    if (FixControllerPlacement::Landscape() != OldscreenFlag) {
        FixControllerScreenIn();
        OldscreenFlag = screenFlag;
    }
}

void FixControllScript::FixControllerScreenIn() {
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    screenFlag = FixControllerPlacement::Landscape();
    finControllerPosition =
        FixControllerPlacement::ScreenIn(*transform(), camera.Get(), screenFlag, controllerViewPointH,
                                         controllerViewPointV, fixControllerScaleH, fixControllerScaleV, board);
    if (board) fixControllerDispF = board->FixControllerDispFlag;
}

void FixControllScript::FixControllerScreenOut() {
    FixControllerPlacement::ScreenOut(*transform(), gameMasterBaclCoardScript.Get());
}

void FixControllScript::SetOnMarker() {
    engine::GameObject* knob = stickSpriteObj.Get();
    if (!knob) return;
    knob->transform()->SetLocalScale(scalehalf);
    if (engine::SpriteRenderer* r = stickSpriteRender.Get()) {
        if (onMarker) r->sprite = onMarker;
        r->color = onColor;
    }
}

void FixControllScript::SetOffMarker() {
    engine::GameObject* knob = stickSpriteObj.Get();
    if (!knob) return;
    knob->transform()->SetLocalPosition(centerPosition);
    knob->transform()->SetLocalScale(scaleOne);
    if (engine::SpriteRenderer* r = stickSpriteRender.Get()) {
        if (offMarker) r->sprite = offMarker;
        r->color = offColor;
    }
}

void FixControllScript::SetStickPosition(engine::Vector3 pos) {
    if (engine::GameObject* knob = stickSpriteObj.Get()) knob->transform()->SetLocalPosition(centerPosition + pos);
}
