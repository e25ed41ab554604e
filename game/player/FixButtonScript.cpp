#include "game/player/FixButtonScript.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/player/FixControllerPlacement.h"

ENGINE_REGISTER(FixButtonScript) {
    r.Field("controllerViewPointH", &FixButtonScript::controllerViewPointH);
    r.Field("controllerViewPointV", &FixButtonScript::controllerViewPointV);
    r.Field("buttonSpriteObj", &FixButtonScript::buttonSpriteName);
    r.CustomField("offMarker", [](FixButtonScript& s, const nlohmann::json& j, std::string& err) {
        return FixControllerPlacement::SpriteField(j, s.offMarker, err);
    });
    r.CustomField("onMarker", [](FixButtonScript& s, const nlohmann::json& j, std::string& err) {
        return FixControllerPlacement::SpriteField(j, s.onMarker, err);
    });
    r.Method("SetOnMarker", &FixButtonScript::SetOnMarker);
    r.Method("SetOffMarker", &FixButtonScript::SetOffMarker);
    r.Method("FixControllerScreenIn", &FixButtonScript::FixControllerScreenIn);
    r.Method("FixControllerScreenOut", &FixButtonScript::FixControllerScreenOut);
}

void FixButtonScript::Awake() {
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* hub = gameMasterObj.Get()) gameMasterBaclCoardScript = hub->GetComponent<BlackBoard>();
    if (engine::GameObject* save = engine::Find("SaveManeger")) saveManegerScript = save->GetComponent<SaveManeger>();
    fixControllerScaleV = {0.4f, 0.4f, 0.4f};
    fixControllerScaleH = {0.7f, 0.7f, 0.7f};
    if (engine::GameObject* cam = engine::Find("TapEffectObjCamera")) camera = cam->GetComponent<engine::Camera>();
    if (!buttonSpriteName.empty()) {
        engine::Transform* child = transform()->Find(buttonSpriteName);
        if (child) buttonSpriteObj = child->gameObject();
        else engine::Log::Warning("FixButtonScript: \"", name(), "\" has no child \"", buttonSpriteName, "\"");
    }
    if (engine::GameObject* picture = buttonSpriteObj.Get())
        buttonSpriteRender = picture->GetComponent<engine::SpriteRenderer>();

    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->FixControllerDispFlag = true;
    fixControllerDispF = true;
    // The second placement restarts the move the first one began.
    FixControllerScreenIn();
    FixControllerScreenIn();
    OldscreenFlag = screenFlag;
    scaleOne = {0.68f, 0.68f, 0.68f};
    scalehalf = {0.5f, 0.5f, 0.5f};
    SetOffMarker();
}

void FixButtonScript::Update() {
    if (FixControllerPlacement::Landscape() != OldscreenFlag) {
        FixControllerScreenIn();
        OldscreenFlag = screenFlag;
    }
}

void FixButtonScript::FixControllerScreenIn() {
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    screenFlag = FixControllerPlacement::Landscape();
    finControllerPosition =
        FixControllerPlacement::ScreenIn(*transform(), camera.Get(), screenFlag, controllerViewPointH,
                                         controllerViewPointV, fixControllerScaleH, fixControllerScaleV, board);
    if (board) fixControllerDispF = board->FixControllerDispFlag;
}

void FixButtonScript::FixControllerScreenOut() {
    FixControllerPlacement::ScreenOut(*transform(), gameMasterBaclCoardScript.Get());
}

void FixButtonScript::SetOnMarker() {
    engine::GameObject* picture = buttonSpriteObj.Get();
    if (!picture) return;
    picture->transform()->SetLocalScale(scalehalf);
    if (engine::SpriteRenderer* r = buttonSpriteRender.Get())
        if (onMarker) r->sprite = onMarker;
}

void FixButtonScript::SetOffMarker() {
    engine::GameObject* picture = buttonSpriteObj.Get();
    if (!picture) return;
    picture->transform()->SetLocalScale(scaleOne);
    if (engine::SpriteRenderer* r = buttonSpriteRender.Get())
        if (offMarker) r->sprite = offMarker;
}
