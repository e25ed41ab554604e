/*
 * On entering the state, looks the heroine up through Atk1ComboChk::HeroineOf and stores her with
 * the current game time.
 */
#include "game/player/AtkSp2SkillRushScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/time/Time.h"
#include "game/player/Atk1ComboChk.h"
#include "game/player/controller.h"

ENGINE_STATE_BEHAVIOUR(AtkSp2SkillRushScript);

void AtkSp2SkillRushScript::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    controller* c = Atk1ComboChk::HeroineOf(animator);
    heroineControllerScript = c;
    // Without a controller both references end up empty, while startTime is still set.
    heroine = c ? c->gameObject() : nullptr;
    startTime = engine::Time::GameTime();
}
