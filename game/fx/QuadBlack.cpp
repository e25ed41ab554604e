/*
 * Adds to the world z angle read back from the transform each frame, so a rotation set elsewhere
 * carries over.
 */
#include "game/fx/QuadBlack.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(QuadBlack) {}

void QuadBlack::Update() {
    nowRotation = transform()->EulerAngles();
    newRotation = {nowRotation.x, nowRotation.y, nowRotation.z + 15.0f * engine::Time::DeltaTime()};
    transform()->SetEulerAngles(newRotation);
}
