/*
 * Turns the controller's running tap count into a count for one state. Entry stores the current
 * total as the baseline, and later updates publish how far the total has risen above it.
 */
#include "game/player/Atk1ComboChk.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Engine.h"
#include "game/flow/GameMaster.h"
#include "game/player/controller.h"

ENGINE_STATE_BEHAVIOUR(Atk1ComboChk);

controller* Atk1ComboChk::HeroineOf(engine::Animator& animator) {
    if (engine::GameObject* hubObj = engine::Find("GameMaster"))
        if (auto* hub = hubObj->GetComponent<GameMaster>())
            if (controller* c = hub->playerObjectNowScript.Get()) return c;
    return animator.gameObject() ? animator.gameObject()->GetComponent<controller>() : nullptr;
}

void Atk1ComboChk::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    controller* c = HeroineOf(animator);
    heroine_ = c;
    if (!c) return;
    // With tapCounter at 7 on entry, a rise to 9 makes the next update write 2 into
    // tapCounterCombo.
    startCount_ = endCount_ = c->tapCounter;
    c->tapCounterCombo = 0;
}

void Atk1ComboChk::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&) {
    controller* c = heroine_.Get();
    // Skips frames without a new tap, so tapCounterCombo is written on a rise alone.
    if (!c || c->tapCounter <= endCount_) return;
    endCount_ = c->tapCounter;
    c->tapCounterCombo = c->tapCounter - startCount_;
}
