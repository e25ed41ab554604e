/*
 * Copies the main camera's position and rotation onto its own transform in each LateUpdate, and
 * leaves the transform alone while no main camera is linked.
 */
#include "game/menus/home/ArenaStageBlockOnlyCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(ArenaStageBlockOnlyCamera) {}

void ArenaStageBlockOnlyCamera::Start() {
    if (!mainCameraObj) mainCameraObj = engine::Find("Main Camera");
}

void ArenaStageBlockOnlyCamera::LateUpdate() {
    engine::GameObject* cam = mainCameraObj.Get();
    if (!cam) return;
    work = cam->transform()->Position();
    workR = cam->transform()->Rotation();
    transform()->SetPosition(work);
    transform()->SetRotation(workR);
}
