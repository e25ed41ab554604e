/*
 * Adds to an angle each frame and sets the rotation from it about the axis Start chose from
 * turnBase. While stopTime is zero or more, Update only counts it down and leaves the pose to
 * others.
 */
#include "game/menus/items/ItemTurnY.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(ItemTurnY) {
    r.Field("turnBase", &ItemTurnY::turnBase);
    r.Field("angle", &ItemTurnY::angle);
}

void ItemTurnY::Start() {
    stopTime = -1;
    if (turnBase == "x") direction = {-1, 0, 0};
    else if (turnBase == "y") direction = {0, 1, 0};
    else if (turnBase == "z") direction = {0, 0, 1};
    else direction = {0, 0, 0};
}

void ItemTurnY::Update() {
    const float dt = engine::Time::DeltaTime();
    if (stopTime < 0) {
        // This makes 40 degrees per second: a frame of 0.05 s adds 2 degrees.
        angle += dt * 4 * 10;
        // No axis (an unknown turnBase) leaves the pose alone.
        if (direction.x != 0 || direction.y != 0 || direction.z != 0)
            transform()->SetLocalRotation(engine::math::AngleAxis(angle, direction));
        return;
    }
    stopTime -= dt;
    if (stopTime < 0) angle = transform()->LocalEulerAngles().y;
}
