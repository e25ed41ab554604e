/*
 * Scales a turn per second by the frame's time, so its speed does not depend on the frame rate.
 */
#include "game/fx/ConstantRotation.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(ConstantRotation) { r.Field("direction", &ConstantRotation::direction); }

void ConstantRotation::Update() { transform()->Rotate(direction * engine::Time::DeltaTime()); }
