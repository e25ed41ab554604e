#pragma once
// A UI ring of the HUD that turns clockwise on screen and, once scaled in,
// swells and settles in an endless pulse of tweens until it is scaled out.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

class HpMagicCircle : public engine::Component {
public:
    engine::Vector3 newRotation{0, 0, 0};  // the turn of one second, as Euler angles
    engine::Ref<engine::Transform> rect;
    engine::Quaternion nowDirection{1, 0, 0, 0};
    float speed = 1;
    engine::Vector3 work0{0, 0, 0};  // hidden
    engine::Vector3 work1{0, 0, 0};  // rest
    engine::Vector3 work2{0, 0, 0};  // pulse
    engine::Sequence seq;

    void Start() override;
    void Update() override;

    void SpMoveImageScaleIn();
    void SpMoveImageScaleOut();
    void ScaleUp();
    void ScaleDown();
};
