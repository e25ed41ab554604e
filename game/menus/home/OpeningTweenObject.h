#pragma once
// Opening staging: after `delayTime` the object moves in world space, over
// `moveTime`, to where `targetObject` stands at that moment.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"

class OpeningTweenObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> targetObject;
    float moveTime = 1;
    float delayTime = 0;
    engine::Vector3 workV3{0, 0, 0};
    engine::Sequence seq;
    // Scene field "targetObject": the path of the object, from this one.
    std::string targetObjectPath;

    void Start() override;

private:
    engine::Routine Run();
};
