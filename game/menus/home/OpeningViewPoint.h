#pragma once
// Opening staging: between `delayTime` and `delayTime` + `endTime` the object
// turns slowly toward `viewObject`, a fraction `turnSpeed` of the remaining
// angle per second.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class OpeningViewPoint : public engine::Component {
public:
    engine::Ref<engine::GameObject> viewObject;
    float delayTime = 0;
    float turnSpeed = 0.02f;
    float endTime = 1;
    engine::Vector3 newRotation{0, 0, 0};
    bool flag = false;
    std::string viewObjectPath;

    void Start() override;
    void Update() override;

private:
    engine::Routine Run();
};
