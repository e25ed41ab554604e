#pragma once
// The animator driver on a dropped item's template: the template switches and
// `AnimationStop` (which does nothing by design).
#include "engine/core/Component.h"

class AnimatedLoot : public engine::Component {
public:
    bool scale = false;
    bool rotate = false;
    bool updown = false;
    float speed = 0;

    void AnimationStop() {}
};
