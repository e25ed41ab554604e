/*
 * Places a 3D model at a start pose and glides it to an end pose, with separate poses for portrait
 * and landscape. Both setters must run before Event3DmodelInit, which snaps the model to the start
 * pose and then starts the glide. Event3DmodelScreenCheck starts only the glide, from the model's
 * present pose, which is what a turn of the screen needs.
 */
#include "game/ui/Event3DObjectScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/Screen.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(Event3DObjectScript) {
    r.Method("Event3DmodelInit", &Event3DObjectScript::Event3DmodelInit);
    r.Method("Event3DmodelScreenCheck", &Event3DObjectScript::Event3DmodelScreenCheck);
}

void Event3DObjectScript::Start() { animController = gameObject()->GetComponentInChildren<engine::Animator>(); }

void Event3DObjectScript::Event3DStartSetV(float timeC, engine::Vector3 startPos, engine::Vector3 startRotation,
                                           engine::Vector3 endPos, engine::Vector3 endRotation, float scale) {
    // This one duration also times the landscape glide, as the landscape setter takes none.
    startTime = timeC;
    startPosV = startPos;
    startRotationV = startRotation;
    endPosV = endPos;
    endRotationV = endRotation;
    scaleV = {scale, scale, scale};
}

void Event3DObjectScript::Event3DStartSetH(engine::Vector3 startPos, engine::Vector3 startRotation,
                                           engine::Vector3 endPos, engine::Vector3 endRotation, float scale) {
    startPosH = startPos;
    startRotationH = startRotation;
    endPosH = endPos;
    endRotationH = endRotation;
    scaleH = {scale, scale, scale};
}

// The UI manager's flag wins over the real screen, so the model follows the layout the UI is
// using. The screen is asked only when no manager is set.
bool Event3DObjectScript::Portrait() const {
    if (const UIManeger* ui = uiManegerScript.Get()) return ui->screenModeFlag;
    return engine::Screen::IsPortrait();
}

void Event3DObjectScript::Event3DmodelInit() {
    const bool portrait = Portrait();
    transform()->SetPosition(portrait ? startPosV : startPosH);
    transform()->SetEulerAngles(portrait ? startRotationV : startRotationH);
    transform()->SetLocalScale(portrait ? scaleV : scaleH);
    // The glide must start after the pose is set, because it runs from wherever the model stands.
    Event3DmodelScreenCheck();
}

void Event3DObjectScript::Event3DmodelScreenCheck() {
    const bool portrait = Portrait();
    // Unscaled: the models also glide in the pause menu.
    engine::Tween::LocalMove(transform(), portrait ? endPosV : endPosH, startTime).Unscaled();
    engine::Tween::LocalRotate(transform(), portrait ? endRotationV : endRotationH, startTime).Unscaled();
    // After Event3DmodelInit the scale is already at this value. The tween matters after a turn,
    // when the two orientations have different scales.
    engine::Tween::Scale(transform(), portrait ? scaleV : scaleH, startTime).Unscaled();
}
