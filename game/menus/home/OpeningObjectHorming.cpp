/*
 * Moves an object toward a target in a straight line during a timed window. Start() launches
 * Run(), which opens and closes the window through `f`, and Update() takes one step a frame while
 * it is open.
 */
#include "game/menus/home/OpeningObjectHorming.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/ObjectPath.h"

ENGINE_REGISTER(OpeningObjectHorming) {
    r.Field("targetObject", &OpeningObjectHorming::targetObjectPath);
    r.Field("speed", &OpeningObjectHorming::speed);
    r.Field("startTime", &OpeningObjectHorming::startTime);
    r.Field("endTime", &OpeningObjectHorming::endTime);
}

void OpeningObjectHorming::Start() {
    if (!targetObject && !targetObjectPath.empty()) targetObject = engine::ObjectPath::Resolve(this, targetObjectPath);
    f = false;
    StartRoutine(Run());
}

engine::Routine OpeningObjectHorming::Run() {
    co_await engine::Wait(startTime);
    f = true;
    // `endTime` is a length counted from the opening, not a moment: with `startTime` 2 and
    // `endTime` 3 the flight ends at 5 s.
    co_await engine::Wait(endTime);
    f = false;
}

void OpeningObjectHorming::Update() {
    const engine::GameObject* target = targetObject.Get();
    if (!f || !target) return;
    workV31 = target->transform()->Position() - transform()->Position();
    // Compares squared lengths, 4 for two units; it also keeps a zero vector away from
    // normalize().
    if (glm::dot(workV31, workV31) <= kNearSquared) return;
    workV32 = glm::normalize(workV31) * engine::Time::DeltaTime() * speed;
    transform()->SetPosition(transform()->Position() + workV32);
}
