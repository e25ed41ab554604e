/*
 * Turns way-points into a polyline and finds positions on it by distance travelled, not by curve
 * parameter. Build fills the samples and a parallel table of running lengths, and Evaluate
 * searches that table and interpolates inside the segment it finds. Both arrays must stay the same
 * length, and Evaluate changes neither, so it can be called each frame after one Build.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

namespace {
// At t = 0 the terms reduce to p1 and at t = 1 to p2; p0 and p3 shape the tangents.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}
}  // namespace

void TweenPath::Clear() {
    samples_.clear();
    cumulative_.clear();
}

void TweenPath::Build(const Vector3* points, size_t count, PathType type) {
    Clear();
    if (count == 0) return;
    if (type == PathType::Linear || count < 2) {
        // Straight segments are already exact; subdividing them changes nothing.
        samples_.assign(points, points + count);
    } else {
        for (size_t i = 0; i + 1 < count; ++i) {
            const Vector3 p1 = points[i];
            const Vector3 p2 = points[i + 1];
            // Mirrored neighbours at the open ends keep the end tangents along the path.
            const Vector3 p0 = i > 0 ? points[i - 1] : p1 + (p1 - p2);
            const Vector3 p3 = i + 2 < count ? points[i + 2] : p2 + (p2 - p1);
            for (int j = 0; j < SamplesPerSegment; ++j)
                samples_.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(j) / SamplesPerSegment));
        }
        // The inner loop stops at t = 0.9, so the final way-point is added here: two points give
        // 11 samples, three give 21.
        samples_.push_back(points[count - 1]);
    }
    cumulative_.resize(samples_.size());
    float total = 0.0f;
    cumulative_[0] = 0.0f;
    for (size_t i = 1; i < samples_.size(); ++i) {
        total += glm::length(samples_[i] - samples_[i - 1]);
        cumulative_[i] = total;
    }
}

Vector3 TweenPath::Evaluate(float fraction) const {
    if (samples_.empty()) return {0, 0, 0};
    const float total = Length();
    if (samples_.size() == 1 || total <= 0.0f) return fraction >= 1.0f ? samples_.back() : samples_.front();
    if (!(fraction > 0.0f)) return samples_.front();
    if (fraction >= 1.0f) return samples_.back();
    const float d = fraction * total;
    // First sample farther along than d; the point lies on the segment before it.
    const size_t hi =
        static_cast<size_t>(std::upper_bound(cumulative_.begin(), cumulative_.end(), d) - cumulative_.begin());
    // Rounding can leave d at the total length, and then no sample lies beyond it. The lower end
    // is covered: the first length is 0 and d is not negative, so hi is at least 1.
    if (hi >= samples_.size()) return samples_.back();
    const size_t lo = hi - 1;
    const float seg = cumulative_[hi] - cumulative_[lo];
    const float u = seg > 0.0f ? (d - cumulative_[lo]) / seg : 0.0f;
    return samples_[lo] + (samples_[hi] - samples_[lo]) * u;
}

}  // namespace engine
