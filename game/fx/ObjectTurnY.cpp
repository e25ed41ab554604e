/*
 * Adds up an angle and sets the local rotation from it outright, replacing any authored tilt;
 * turnSpeed 9 gives 90 degrees a second.
 */
#include "game/fx/ObjectTurnY.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(ObjectTurnY) { r.Field("turnSpeed", &ObjectTurnY::turnSpeed); }

void ObjectTurnY::Start() { direction = {0, 1, 0}; }

void ObjectTurnY::Update() {
    angle += turnSpeed * engine::Time::DeltaTime() * 10.0f;
    transform()->SetLocalRotation(engine::math::AngleAxis(angle, direction));
}
