#include "game/player/Idle_AttackFlagReset.h"

#include "engine/anim/StateBehaviourRegistry.h"
#include "game/player/Atk1ComboChk.h"
#include "game/player/controller.h"

ENGINE_STATE_BEHAVIOUR(Idle_AttackFlagReset);

void Idle_AttackFlagReset::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    // The heroine of the play through the hub, not by an object name that her
    // copies do not carry.
    if (controller* c = Atk1ComboChk::HeroineOf(animator)) c->attackfCollision = false;
}
