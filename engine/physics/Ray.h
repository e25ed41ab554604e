#pragma once
#include "engine/core/Math.h"

namespace engine {

// A half-line for ray casts; cameras make one through a screen point. The
// direction need not be normalised: casts normalise it themselves.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + math::Normalize(direction) * distance; }
};

}  // namespace engine
