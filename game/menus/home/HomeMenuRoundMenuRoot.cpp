/*
 * Turns the menu root by the view position kept on the BlackBoard and works out the number of the
 * board selected there. Start finds the BlackBoard and begins the wait; until that sets updateF,
 * UpdateDummy does nothing.
 */
#include "game/menus/home/HomeMenuRoundMenuRoot.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/BlackBoard.h"

ENGINE_REGISTER(HomeMenuRoundMenuRoot) { r.Method("UpdateDummy", &HomeMenuRoundMenuRoot::UpdateDummy); }

void HomeMenuRoundMenuRoot::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    rotation = {0, 0, 0};
    StartRoutine(StartWait());
}

engine::Routine HomeMenuRoundMenuRoot::StartWait() {
    co_await engine::Wait(0.5);
    updateF = true;
}

void HomeMenuRoundMenuRoot::UpdateDummy() {
    if (!updateF) return;
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) viewPosition = board->homeMenuViewPositoin;
    const float x = viewPosition.x;
    const float wrapped = x < -kStripLength ? x + kStripLength : x;
    const float q = wrapped / kBoardSpacing;
    // At x = -650, q is about -2.17 and truncates to board 2, while the turn below is 39 degrees.
    // The finite check and the limits keep the cast to int defined.
    selectNumber = std::isfinite(q) ? -static_cast<int>(std::fmax(std::fmin(q, 1e6f), -1e6f)) : 0;
    rotation.z = engine::math::Lerp(0.0f, 90.0f, engine::math::Clamp01(x / -kStripLength));
    transform()->SetLocalEulerAngles(rotation);
}
