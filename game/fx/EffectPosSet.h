#pragma once
// Keeps its object 3 units along its parent's z, whatever moves it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class EffectPosSet : public engine::Component {
public:
    engine::Ref<engine::Transform> my;
    engine::Vector3 pos{0, 0, 0};

    void Start() override;
    void Update() override;
};
