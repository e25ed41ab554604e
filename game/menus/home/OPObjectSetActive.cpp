/*
 * Start finds the target and launches a routine that switches it once, after the wait.
 */
#include "game/menus/home/OPObjectSetActive.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"

ENGINE_REGISTER(OPObjectSetActive) {
    r.Field("switchF", &OPObjectSetActive::switchF);
    r.Field("delayTime", &OPObjectSetActive::delayTime);
    r.Field("targetObjct", &OPObjectSetActive::targetObjctPath);
}

void OPObjectSetActive::Start() {
    // A target already set wins over the path.
    if (!targetObjct && !targetObjctPath.empty()) targetObjct = engine::ObjectPath::Resolve(this, targetObjctPath);
    StartRoutine(Run());
}

engine::Routine OPObjectSetActive::Run() {
    co_await engine::Wait(delayTime);
    // The target may have gone during the wait, so the Ref is checked here.
    if (engine::GameObject* o = targetObjct.Get()) o->SetActive(switchF);
}
