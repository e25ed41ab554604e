#pragma once
// The wave forms of punches and shakes. Both start and end at a zero offset, so
// the punched or shaken value always comes back to where it began.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class TweenShapes {
public:
    // Offset of a punch at progress t (0..1): `oscillations` swings that decay to
    // nothing; swings away from the punch direction are scaled by `elasticity` (0..1).
    static Vector3 Punch(Vector3 punch, float t, float oscillations, float elasticity);

    // Key offsets of a shake, evenly spaced in time: `vibrato` keys a second (at
    // least two inside the shake), each turned from the opposite of the previous
    // direction by up to `randomness` degrees. First and last are zero. Draws from
    // engine::Random, so a seeded run shakes the same way every time.
    static void BuildShake(std::vector<Vector3>& keys, Vector3 strength, float duration, int vibrato, float randomness,
                           bool fadeOut);
    // Linear between evenly spaced keys at progress t (0..1).
    static Vector3 SampleKeys(const std::vector<Vector3>& keys, float t);
};

}  // namespace engine
