#pragma once
// A path through way-points, sampled once into a polyline so that a tween can
// move along it at constant speed.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class TweenPath {
public:
    static constexpr int SamplesPerSegment = 10;

    // The way-points include the start. Catmull-Rom curves pass through every
    // point; the open ends continue the first and last segment.
    void Build(const Vector3* points, size_t count, PathType type);
    void Clear();

    // Point at `fraction` (clamped to 0..1) of the polyline's length.
    Vector3 Evaluate(float fraction) const;
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    const std::vector<Vector3>& Samples() const { return samples_; }

private:
    std::vector<Vector3> samples_;
    std::vector<float> cumulative_;  // distance from the start to each sample
};

}  // namespace engine
