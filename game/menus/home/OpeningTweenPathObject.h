#pragma once
// Opening staging: like OpeningTweenPath, with the route taken, when the
// object first runs, from the world positions of `routeObject` in order.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"

class OpeningTweenPathObject : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> routeObject = std::vector<engine::Ref<engine::GameObject>>(3);
    std::vector<engine::Vector3> route = std::vector<engine::Vector3>(3, engine::Vector3{0, 0, 0});
    float moveTime = 1;
    float delayTime = 0;
    bool pathType = false;
    engine::Sequence seq;
    // Scene field "routeObject": the paths of the route's objects, from this one.
    std::vector<std::string> routeObjectPaths;

    void Start() override;

private:
    engine::Routine Run();
};
