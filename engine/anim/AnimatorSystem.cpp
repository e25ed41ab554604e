/*
 * Keeps the list of registered animators and advances each one per frame. An animator carries its
 * own slot index, SIZE_MAX while unregistered, so adding twice is ignored and removal needs no
 * search. Removal only nulls the slot; the end of the pass closes the gaps.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/time/Time.h"

namespace engine {

void AnimatorSystem::Add(Animator* a) {
    if (!a || a->systemSlot_ != SIZE_MAX) return;
    a->systemSlot_ = animators_.size();
    animators_.push_back(a);
    ++count_;
}

void AnimatorSystem::Remove(Animator* a) {
    if (!a || a->systemSlot_ >= animators_.size() || animators_[a->systemSlot_] != a) return;
    animators_[a->systemSlot_] = nullptr;
    holes_ = true;
    a->systemSlot_ = SIZE_MAX;
    --count_;
}

void AnimatorSystem::AfterUpdate() {
    if (updating_) return;
    updating_ = true;
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Animators enabled during the pass (by events) start next frame.
    const size_t n = animators_.size();
    // Indexing up to the saved count stays valid when an animator's step adds or removes others,
    // even if the vector reallocates.
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->Advance(a->unscaledTime ? unscaled : scaled);
    updating_ = false;
    if (!holes_) return;
    holes_ = false;
    size_t w = 0;
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) {
            // Survivors keep their order and learn their new slot: from [A, null, C], C moves to
            // slot 1.
            a->systemSlot_ = w;
            animators_[w++] = a;
        }
    animators_.resize(w);
}

}  // namespace engine
