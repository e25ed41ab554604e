#pragma once
// Opening staging: after `delayTime` the object follows `route` in local space
// over `moveTime`, on straight segments (`pathType`) or a smooth curve through
// every point.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"

class OpeningTweenPath : public engine::Component {
public:
    std::vector<engine::Vector3> route = std::vector<engine::Vector3>(3, engine::Vector3{0, 0, 0});
    float moveTime = 1;
    float delayTime = 0;
    bool pathType = false;
    engine::Sequence seq;

    void Start() override;
    // The move along `route`, joined into `seq`; shared with the route-object variant.
    static void Follow(engine::Component& self, const std::vector<engine::Vector3>& route, float moveTime,
                       bool pathType, engine::Sequence& seq);

private:
    engine::Routine Run();
};
