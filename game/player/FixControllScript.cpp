/*
 * Builds the stick graphic and moves its knob. Awake chooses the corner from the controller
 * setting, creates the knob from its template, remembers its rest position and places the whole
 * control through the base class. From then on SetStickPosition shifts the knob from that rest
 * position, and SetOffMarker brings it back there.
 */
#include "game/player/FixControllScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "game/data/SaveManeger.h"

ENGINE_REGISTER(FixControllScript) {
    r.Base<FixControllerPlacement>();
    r.Method("SetOnMarker", &FixControllScript::SetOnMarker);
    r.Method("SetOffMarker", &FixControllScript::SetOffMarker);
}

FixControllScript::FixControllScript() {
    controllerViewPointH = {0.88f, 0.27f, 500};
    controllerViewPointV = {0.78f, 0.22f, 500};
    fixControllerScaleH = {0.85f, 0.85f, 0.85f};
    fixControllerScaleV = {0.5f, 0.5f, 0.5f};
    scaleOne = {1, 1, 1};
    scalehalf = {0.2f, 0.2f, 0.2f};
}

void FixControllScript::Awake() {
    FindSceneObjects();
    // The raw setting: a value outside the four modes keeps the default corner.
    SaveManeger* save = saveManegerScript.Get();
    // Without a save manager mode 0 applies, which puts the stick on the right.
    const int setting = save ? save->OptionSettingValueRead("ControllerFlag") : 0;
    // The four modes overwrite whatever viewport points were set before, the template's included:
    // 0 and 3 use the right side, 1 and 2 the left.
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

    if (engine::GameObject* knob = engine::Instantiate(kStickTemplate, transform())) {
        // The depth is changed before centerPosition is read below; otherwise the first
        // SetOffMarker would undo it.
        if (setting == 2) {
            engine::Vector3 p = knob->transform()->LocalPosition();
            p.z = 10;
            knob->transform()->SetLocalPosition(p);
        }
        stickSpriteObj = knob;
        stickSpriteRender = knob->GetComponentInChildren<engine::SpriteRenderer>();
        centerPosition = knob->transform()->LocalPosition();
    }

    // The viewport points and scales must be final by now, as the placement reads them.
    ShowAtStart();

    scaleOne = {1, 1, 1};
    scalehalf = {0.2f, 0.2f, 0.2f};
    SetOffMarker();
}

void FixControllScript::SetOnMarker() {
    engine::GameObject* knob = stickSpriteObj.Get();
    if (!knob) return;
    // While held, the knob shrinks to a fifth of its idle scale and goes from half to full
    // opacity.
    knob->transform()->SetLocalScale(scalehalf);
    if (engine::SpriteRenderer* r = stickSpriteRender.Get()) {
        if (onMarker) r->sprite = onMarker;
        r->color = onColor;
    }
}

void FixControllScript::SetOffMarker() {
    engine::GameObject* knob = stickSpriteObj.Get();
    if (!knob) return;
    // Releasing also recentres the knob, so no separate call to SetStickPosition is needed.
    knob->transform()->SetLocalPosition(centerPosition);
    knob->transform()->SetLocalScale(scaleOne);
    if (engine::SpriteRenderer* r = stickSpriteRender.Get()) {
        if (offMarker) r->sprite = offMarker;
        r->color = offColor;
    }
}

void FixControllScript::SetStickPosition(engine::Vector3 pos) {
    // The offset is measured from the rest position, not from the knob's last place, so repeated
    // calls do not add up.
    if (engine::GameObject* knob = stickSpriteObj.Get()) knob->transform()->SetLocalPosition(centerPosition + pos);
}
