#pragma once
// Hands each touch to the gestures of the object that an enabled GestureLayer
// assigns it to (see GestureLayer.h). Owned and run by the InputSystem.
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Touch.h"

namespace engine {

class Gesture;
class GestureLayer;
class World;

class GestureRouter {
public:
    void Process(World& world, const std::vector<Touch>& touches, double now);
    void Clear() { claims_.clear(); }
    size_t ClaimCount() const { return claims_.size(); }

private:
    struct Claim {
        int fingerId = 0;
        Ref<GestureLayer> layer;
        std::vector<Ref<Gesture>> gestures;
    };
    void Begin(World& world, const Touch& t, double now);
    std::vector<Claim> claims_;
};

}  // namespace engine
