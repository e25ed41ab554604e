#pragma once
// Sizes the special move's collider object to the screen: smaller in portrait,
// where the view is narrower.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class UIManeger;

class SpecialMoveColliderHVcheck : public engine::Component {
public:
    engine::Vector3 workV{1.3f, 1.3f, 1.3f};   // landscape
    engine::Vector3 workV2{0.6f, 0.6f, 0.6f};  // portrait
    engine::Ref<UIManeger> uiManegerScript;

    void Start() override;
    void Update() override;
};
