/*
 * Turns an object gradually toward a view point during a timed window. Run() opens and closes the
 * window through `flag`; while it is open, Update() works out the wanted rotation afresh each
 * frame, so a moving view point is followed.
 */
#include "game/menus/home/OpeningViewPoint.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/ObjectPath.h"

ENGINE_REGISTER(OpeningViewPoint) {
    r.Field("viewObject", &OpeningViewPoint::viewObjectPath);
    r.Field("delayTime", &OpeningViewPoint::delayTime);
    r.Field("turnSpeed", &OpeningViewPoint::turnSpeed);
    r.Field("endTime", &OpeningViewPoint::endTime);
}

void OpeningViewPoint::Start() {
    if (!viewObject && !viewObjectPath.empty()) viewObject = engine::ObjectPath::Resolve(this, viewObjectPath);
    flag = false;
    StartRoutine(Run());
}

engine::Routine OpeningViewPoint::Run() {
    co_await engine::Wait(delayTime);
    flag = true;
    co_await engine::Wait(endTime);
    flag = false;
}

void OpeningViewPoint::Update() {
    const engine::GameObject* view = viewObject.Get();
    if (!flag || !view) return;
    const engine::Vector3 toward = view->transform()->Position() - transform()->Position();
    // Standing on the view point there is no way to look.
    if (glm::dot(toward, toward) <= 0) return;
    newRotation = engine::math::EulerAngles(engine::math::LookRotation(toward));
    // Each frame covers a share of the angle still left, so the turn slows as it nears its goal.
    // At the default 0.02, a gap of 90 degrees is about 88.2 after one second.
    transform()->SetRotation(engine::math::Slerp(transform()->Rotation(), engine::math::Euler(newRotation),
                                                 engine::Time::DeltaTime() * turnSpeed));
}
