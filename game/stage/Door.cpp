/*
 * Turns trigger entry and exit into one animator bool and plays the sound on entry alone; an
 * object lacking the animator or audio source skips that part.
 */
#include "game/stage/Door.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(Door) {}

void Door::OnTriggerEnter(engine::Collider* /*other*/) {
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetBool("Open", true);
    if (auto* sound = gameObject()->GetComponent<engine::AudioSource>()) sound->Play();
}

void Door::OnTriggerExit(engine::Collider* /*other*/) {
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetBool("Open", false);
}
