/*
 * Turns button presses and finished touches into one animator boolean. Updates can raise it but
 * not lower it, so a press early in the state holds until the state is left or entered again.
 */
#include "game/player/AttackCombo.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/input/Input.h"

ENGINE_STATE_BEHAVIOUR(AttackCombo);

namespace {
const std::string kAttack = "Attack";
const std::string kJump = "Jump";
}  // namespace

void AttackCombo::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    tapFlag_ = false;
    animator.SetBool(kAttack, false);
}

void AttackCombo::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    bool released = false;
    for (const engine::Touch& t : engine::Input::Touches()) {
        // A release counts once an update has seen a touch active, so one that ends before that is
        // ignored.
        if (t.Active()) tapFlag_ = true;
        else if (t.phase == engine::TouchPhase::Ended && tapFlag_) released = true;
    }
    if (released) tapFlag_ = false;
    if (engine::Input::GetButtonDown(kJump) || engine::Input::GetMouseButtonDown(0) || released)
        animator.SetBool(kAttack, true);
}

void AttackCombo::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    animator.SetBool(kAttack, false);
}
