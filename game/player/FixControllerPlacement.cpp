/*
 * Places a control at a camera viewport point and keeps it there through changes of orientation. A
 * derived class calls FindSceneObjects, sets its points and scales and then calls ShowAtStart;
 * after that Update compares the orientation with the last one placed for and runs
 * FixControllerScreenIn when they differ. The board's FixControllerDispFlag tells others whether
 * the controls are shown.
 */
#include "game/player/FixControllerPlacement.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/services/Screen.h"
#include "engine/tween/Tween.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"

ENGINE_REGISTER(FixControllerPlacement) {
    r.Field("controllerViewPointH", &FixControllerPlacement::controllerViewPointH);
    r.Field("controllerViewPointV", &FixControllerPlacement::controllerViewPointV);
    r.CustomField("offMarker", [](FixControllerPlacement& s, const nlohmann::json& j, std::string& err) {
        return FixControllerPlacement::SpriteField(j, s.offMarker, err);
    });
    r.CustomField("onMarker", [](FixControllerPlacement& s, const nlohmann::json& j, std::string& err) {
        return FixControllerPlacement::SpriteField(j, s.onMarker, err);
    });
    r.Method("FixControllerScreenIn", &FixControllerPlacement::FixControllerScreenIn);
    r.Method("FixControllerScreenOut", &FixControllerPlacement::FixControllerScreenOut);
}

// A square screen counts as portrait.
bool FixControllerPlacement::Landscape() { return engine::Screen::Height() < engine::Screen::Width(); }

// Objects not in the scene leave their references empty, and the methods here test for that before
// use.
void FixControllerPlacement::FindSceneObjects() {
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* hub = gameMasterObj.Get()) gameMasterBaclCoardScript = hub->GetComponent<BlackBoard>();
    if (engine::GameObject* save = engine::Find("SaveManeger")) saveManegerScript = save->GetComponent<SaveManeger>();
    if (engine::GameObject* cam = engine::Find("TapEffectObjCamera")) camera = cam->GetComponent<engine::Camera>();
}

void FixControllerPlacement::ShowAtStart() {
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->FixControllerDispFlag = true;
    fixControllerDispF = true;
    // The second placement restarts the move the first one began.
    FixControllerScreenIn();
    FixControllerScreenIn();
    // Records the orientation just placed for, so the first Update does not start the move again.
    OldscreenFlag = screenFlag;
}

void FixControllerPlacement::Update() {
    // Turning from 1080 x 1920 to 1920 x 1080 makes Landscape true against a stored false; one
    // placement follows, and then the two agree again.
    if (Landscape() != OldscreenFlag) {
        FixControllerScreenIn();
        OldscreenFlag = screenFlag;
    }
}

void FixControllerPlacement::FixControllerScreenIn() {
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    screenFlag = Landscape();
    if (board) board->FixControllerDispFlag = true;
    engine::Transform& t = *transform();
    // Stops a move still under way, such as the slide out of FixControllerScreenOut, which would
    // otherwise pull against the new one.
    engine::Tween::Kill(&t);
    const engine::Camera* cam = camera.Get();
    // Without the camera the target is the control's present position, so it stays put and only
    // its scale changes.
    finControllerPosition =
        cam ? cam->ViewportToWorldPoint(screenFlag ? controllerViewPointH : controllerViewPointV) : t.Position();
    engine::Tween::Move(&t, finControllerPosition, kMoveTime);
    t.SetLocalScale(screenFlag ? fixControllerScaleH : fixControllerScaleV);
    if (board) fixControllerDispF = board->FixControllerDispFlag;
}

void FixControllerPlacement::FixControllerScreenOut() {
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->FixControllerDispFlag = false;
    engine::Vector3 p = transform()->Position();
    // Only x changes, so the control slides out sideways at its present height and depth.
    p.x = kOutX;
    engine::Tween::Move(transform(), p, kOutTime);
}

bool FixControllerPlacement::SpriteField(const nlohmann::json& j, std::shared_ptr<engine::Sprite>& out,
                                         std::string& error) {
    // On a value that is not a string, the error names what was expected and the sprite keeps its
    // old value.
    if (!j.is_string()) {
        error = "a sprite path";
        return false;
    }
    out = engine::Sprite::Load(j.get<std::string>());
    // True means only that the field was a string; the loaded sprite is not tested here, and the
    // marker methods skip an empty one.
    return true;
}
