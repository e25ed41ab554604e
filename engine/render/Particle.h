#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// One live particle. Position and velocity are in the system's simulation
// space (its object's local space, or the world).
struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    float rotation = 0;  // degrees about the view axis
    Color startColor = Color::White();
    Color color = Color::White();
};

}  // namespace engine
