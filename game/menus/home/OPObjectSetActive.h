#pragma once
// Opening staging: after `delayTime` the object `targetObjct` is shown (`switchF`) or hidden.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class OPObjectSetActive : public engine::Component {
public:
    bool switchF = false;
    float delayTime = 0;
    engine::Ref<engine::GameObject> targetObjct;
    // Scene field "targetObjct": the path of the object, from this one.
    std::string targetObjctPath;

    void Start() override;

private:
    engine::Routine Run();
};
