/*
 * Start launches a single routine that waits and then writes the position in one step, with no
 * motion in between.
 */
#include "game/menus/home/OPDelayMove.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(OPDelayMove) {
    r.Field("movePos", &OPDelayMove::movePos);
    r.Field("delayTime", &OPDelayMove::delayTime);
}

void OPDelayMove::Start() { StartRoutine(Run()); }

engine::Routine OPDelayMove::Run() {
    co_await engine::Wait(delayTime);
    transform()->SetLocalPosition(movePos);
}
