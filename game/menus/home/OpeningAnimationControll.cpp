/*
 * Start launches a routine that waits and then fires one animator trigger.
 */
#include "game/menus/home/OpeningAnimationControll.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(OpeningAnimationControll) {
    r.Field("animTriggerName", &OpeningAnimationControll::animTriggerName);
    r.Field("waitTime", &OpeningAnimationControll::waitTime);
}

void OpeningAnimationControll::Start() { StartRoutine(Run()); }

engine::Routine OpeningAnimationControll::Run() {
    co_await engine::Wait(waitTime);
    // Looked up after the wait, so an animator added in the meantime is still found.
    OpningAnim = gameObject()->GetComponent<engine::Animator>();
    if (engine::Animator* a = OpningAnim.Get()) a->SetTrigger(animTriggerName);
}
