/*
 * Adds a step to a stored z angle every frame and writes it to the transform, with the step
 * growing with the stick speed on the board.
 */
#include "game/player/FixControllBack.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/BlackBoard.h"

ENGINE_REGISTER(FixControllBack) { r.Field("turnSpeedorg", &FixControllBack::turnSpeedorg); }

// The input strengthens the turn in its own direction: -2 with an input of 0.5 gives -4. A speed
// of 0 counts as positive.
float FixControllBack::TurnStep(float speed, float inputSpeed) {
    const float sign = speed < 0 ? -1.0f : 1.0f;
    return speed + sign * inputSpeed * 4.0f;
}

void FixControllBack::Awake() {
    if (engine::GameObject* hub = engine::Find("GameMaster"))
        gameMasterBaclCoardScript = hub->GetComponent<BlackBoard>();
    // Starting from the current angles keeps the x and y tilt, as Update writes all three back.
    turnWork = transform()->LocalEulerAngles();
}

void FixControllBack::Update() {
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    turnWork.z += TurnStep(turnSpeedorg, board ? board->inputSpeed : 0.0f);
    // Kept in one turn, so that the angle never loses precision over a long play.
    if (turnWork.z >= 360.0f || turnWork.z <= -360.0f) turnWork.z = std::fmod(turnWork.z, 360.0f);
    transform()->SetLocalEulerAngles(turnWork);
}
