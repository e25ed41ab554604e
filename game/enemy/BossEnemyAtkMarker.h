#pragma once
// A boss's attack marker: a flat sprite on the ground that shows where a
// special attack will land. While it follows, it stands under its boss (plus
// an offset ahead of it) and turns with it; when the attack fires it stays
// where the attack was aimed. It goes when its boss goes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class BossEnemyAtkMarker : public engine::Component {
public:
    static constexpr float kHeight = 0.043f;

    bool followParentF = false;
    engine::Ref<engine::GameObject> parentObj;
    engine::Vector3 offsetPos{0, 0, 0};
    engine::Vector3 workV3{0, 0, 0};
    engine::Vector3 workV32{0, 0, 0};

    void Update() override;
    void FollowParentFOn();
    void FollowParentFOff();
    void OffsetposSet(float x, float y, float z);
};
