#pragma once
// Advances every enabled animator once a frame in the AfterUpdate phase, after
// Update, routines and tweens, before LateUpdate: triggers set in Update are seen
// in the same frame, and LateUpdate sees the states, events and behaviours of
// this frame. Scaled time (or unscaled for animators that ask for it).
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
public:
    int Order() const override { return 100; }  // after the tween manager (0)
    void AfterUpdate() override;

    void Add(Animator* a);
    void Remove(Animator* a);
    size_t Count() const { return count_; }

private:
    std::vector<Animator*> animators_;  // removed ones leave null until the next pass
    size_t count_ = 0;
    bool holes_ = false;  // some slot is null
    bool updating_ = false;
};

}  // namespace engine
