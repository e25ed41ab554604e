#include "game/fx/AnimatedLoot.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(AnimatedLoot) {
    r.Field("scale", &AnimatedLoot::scale);
    r.Field("rotate", &AnimatedLoot::rotate);
    r.Field("updown", &AnimatedLoot::updown);
    r.Field("speed", &AnimatedLoot::speed);
    r.Method("AnimationStop", &AnimatedLoot::AnimationStop);
    r.Method("AnimationSpeedZero", &AnimatedLoot::AnimationSpeedZero);
    r.Method("AnimationPlay", &AnimatedLoot::AnimationPlay);
}

namespace {
// The phase only shapes how a drop moves, so it is drawn from a stream of its own:
// the drops of a box never change what the game's random source deals next
// (floors, enemies, rolls), so a seed plays the same however many drops lie about.
engine::Pcg32& LookStream() {
    static engine::Pcg32 stream(0x4C4F4F54u);
    return stream;
}
}  // namespace

void AnimatedLoot::Start() {
    m_Animator = gameObject()->GetComponent<engine::Animator>();
    engine::Animator* a = m_Animator.Get();
    if (!a) return;
    a->SetFloat("Itemspeed", speed);
    a->SetBool("drop", true);
    a->SetBool("scale", scale);
    a->SetBool("rotate", rotate);
    a->SetBool("updown", updown);
    a->SetFloat("droptype", static_cast<float>(LookStream().Next()) / 4294967296.0f);
}

void AnimatedLoot::AnimationSpeedZero() {
    if (engine::Animator* a = m_Animator.Get()) a->speed = 0;
}

void AnimatedLoot::AnimationPlay() {
    if (engine::Animator* a = m_Animator.Get()) a->speed = 1;
}
