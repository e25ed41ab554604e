#pragma once
// The animator driver on a dropped item's template. Complete: the template
// switches and `AnimationStop` (which does nothing by design). Freezing and
// playing the animator (`AnimationSpeedZero`, `AnimationPlay`) come with the
// animator.
#include "engine/core/Component.h"

class AnimatedLoot : public engine::Component {
public:
    bool scale = false;
    bool rotate = false;
    bool updown = false;
    float speed = 0;

    void AnimationStop() {}
};
