#pragma once
// Switches its trail on once `waitTime` seconds have passed, so a thrown effect
// does not draw a streak from where it was made.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TrailRenderer;
}

class TrailEffectWait : public engine::Component {
public:
    float waitTime = 0;
    bool flag = false;
    engine::Ref<engine::TrailRenderer> trail;

    void Start() override;
    void Update() override;
};
