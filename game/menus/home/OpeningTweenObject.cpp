/*
 * Starts one world-space move toward another object after a delay.
 */
#include "game/menus/home/OpeningTweenObject.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ObjectPath.h"

ENGINE_REGISTER(OpeningTweenObject) {
    r.Field("targetObject", &OpeningTweenObject::targetObjectPath);
    r.Field("moveTime", &OpeningTweenObject::moveTime);
    r.Field("delayTime", &OpeningTweenObject::delayTime);
}

void OpeningTweenObject::Start() {
    if (!targetObject && !targetObjectPath.empty()) targetObject = engine::ObjectPath::Resolve(this, targetObjectPath);
    seq = engine::Sequence::Create();
    StartRoutine(Run());
}

engine::Routine OpeningTweenObject::Run() {
    co_await engine::Wait(delayTime);
    engine::GameObject* target = targetObject.Get();
    if (!target) co_return;
    // Read after the wait, so any way the target went during the delay counts. With a delay of 2 s
    // and a move time of 3 s the object arrives at 5 s.
    workV3 = target->transform()->Position();
    engine::Tween::Move(transform(), workV3, moveTime);
}
