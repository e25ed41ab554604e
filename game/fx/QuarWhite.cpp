/*
 * Turns its object about the z axis at 10 degrees a second, starting each frame from its current
 * world angles.
 */
#include "game/fx/QuarWhite.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(QuarWhite) {}

void QuarWhite::Update() {
    nowRotation = transform()->EulerAngles();
    newRotation = {nowRotation.x, nowRotation.y, nowRotation.z + 10.0f * engine::Time::DeltaTime()};
    transform()->SetEulerAngles(newRotation);
}
