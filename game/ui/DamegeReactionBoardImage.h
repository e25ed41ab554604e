#pragma once
// An image of the damage reaction board that turns about the screen's axis at
// `delta` degrees per second of game time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class DamegeReactionBoardImage : public engine::Component {
public:
    engine::Ref<engine::Transform> rollObj;
    engine::Vector3 RollData{0, 0, 0};
    float work = 0;
    float delta = 0;

    void Start() override;
    void Update() override;
};
