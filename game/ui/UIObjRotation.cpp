/*
 * Each frame the pointer goes from Update through RotateCharacter, which picks touch or mouse, to
 * RotateStep, which turns the change since the last held frame into rotation. The last position is
 * kept between frames in regMousePos, so RotateStep has to see the press before the drag. Start
 * settles whether turning is allowed and hands the two object paths to the lazy lookup.
 */
#include "game/ui/UIObjRotation.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/ui/ObjectPath.h"

ENGINE_REGISTER(UIObjRotation) {
    r.Field("RotationY", &UIObjRotation::rotationYPath);
    r.Field("RotationX", &UIObjRotation::rotationXPath);
    r.Field("rotSpeed", &UIObjRotation::rotSpeed);
    r.Field("rotType", &UIObjRotation::rotType);
    r.Field("CanRotationSoldier", &UIObjRotation::CanRotationSoldier);
    r.Method("RotateCharacter", &UIObjRotation::RotateCharacter);
}

void UIObjRotation::Start() {
    // Any other rotType leaves CanRotationSoldier as it was set.
    if (rotType == 1) CanRotationSoldier = true;
    else if (rotType == 0) CanRotationSoldier = false;
    if (!rotationYPath.empty()) engine::ObjectPath::Lazy(this, RotationY, rotationYPath);
    if (!rotationXPath.empty()) engine::ObjectPath::Lazy(this, RotationX, rotationXPath);
}

void UIObjRotation::Update() { RotateCharacter(); }

void UIObjRotation::RotateCharacter() {
    // The first finger, or the mouse standing in for it.
    const auto& touches = engine::Input::Touches();
    if (!touches.empty()) {
        const auto& t = touches.front();
        RotateStep({t.position.x, t.position.y, 0}, true, t.phase == engine::TouchPhase::Began);
        return;
    }
    RotateStep(engine::Input::mousePosition(), engine::Input::GetMouseButton(0), engine::Input::GetMouseButtonDown(0));
}

void UIObjRotation::RotateStep(engine::Vector3 position, bool held, bool pressedNow) {
    if (!held) return;
    // Starting the drag here makes the first difference zero; otherwise the model would jump by
    // the distance from the previous release.
    if (pressedNow) regMousePos = position;
    mousePos = position;
    direction = mousePos - regMousePos;
    regMousePos = position;
    // Tested after the positions are stored, so turning enabled in mid-drag starts from the
    // current point.
    if (!CanRotationSoldier) return;
    if (engine::GameObject* turn = RotationX.Get()) turn->transform()->Rotate({0, -direction.x * rotSpeed, 0});
    if (engine::GameObject* pitch = RotationY.Get()) pitch->transform()->Rotate({-direction.y * rotSpeed, 0, 0});
}
