#pragma once
// The camera of the arena preview's layer: it stands where the main camera
// stands and looks where it looks.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class ArenaStageBlockOnlyCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainCameraObj;
    engine::Vector3 work{0, 0, 0};
    engine::Quaternion workR{1, 0, 0, 0};

    void Start() override;
    void LateUpdate() override;
};
