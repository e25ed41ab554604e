#pragma once
// The animator driver on a dropped item's model: sets the drop animation going
// on the first frame; the dropped item freezes it while the bag is full.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

class AnimatedLoot : public engine::Component {
public:
    bool scale = false;
    bool rotate = false;
    bool updown = false;
    float speed = 1;
    engine::Ref<engine::Animator> m_Animator;

    void Start() override;
    void AnimationSpeedZero();
    void AnimationPlay();
    // Called when the item is picked up; the model goes with the item.
    void AnimationStop() {}
};
