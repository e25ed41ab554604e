#pragma once
// Opening staging: between `startTime` and `startTime` + `endTime` the object
// flies toward `targetObject` at `speed` units a second, stopping within two
// units of it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class OpeningObjectHorming : public engine::Component {
public:
    static constexpr float kNearSquared = 4;

    engine::Ref<engine::GameObject> targetObject;
    float speed = 1;
    float startTime = 0;
    float endTime = 1;
    engine::Vector3 workV31{0, 0, 0};
    engine::Vector3 workV32{0, 0, 0};
    bool f = false;
    std::string targetObjectPath;

    void Start() override;
    void Update() override;

private:
    engine::Routine Run();
};
