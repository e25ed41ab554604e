/*
 * Glides between random offsets around the local position held at wake-up. Update runs one leg at
 * a time, with iter as its clock, and each leg starts from the offset the last one aimed at.
 */
#include "game/fx/RandomMovement.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(RandomMovement) {
    r.Field("randomRange", &RandomMovement::randomRange);
    r.Field("timeStepRange", &RandomMovement::timeStepRange);
}

void RandomMovement::Awake() { startPosition = transform()->LocalPosition(); }

void RandomMovement::Update() {
    // Both values start at 0, so the first frame already picks a target.
    if (iter >= targetTime) {
        targetTime = engine::Random::Range(timeStepRange.x, timeStepRange.y);
        lastPosition = targetVector;
        targetVector = {engine::Random::Range(-randomRange, randomRange),
                        engine::Random::Range(-randomRange, randomRange),
                        engine::Random::Range(-randomRange, randomRange)};
        iter = 0;
    }
    // A step range of 0 would divide by zero: the object then jumps straight to its target.
    const float t = targetTime > 0 ? iter / targetTime : 1.0f;
    // Halfway from offset 0.2 to 0.8 the object sits 0.5 from its start.
    transform()->SetLocalPosition(startPosition + lastPosition + (targetVector - lastPosition) * t);
    iter += engine::Time::DeltaTime();
}
