/*
 * Records the object's path as timed points, oldest first, and derives each point's width and
 * colour from its age. Advance drops expired points, then lays the current position either as a
 * kept point or as a provisional head that the next call replaces. Ages are measured against the
 * time of the last Advance, so they stand still between calls.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"

namespace engine {

TrailRenderer::TrailRenderer() : Renderer(Material::Shared(ShaderKind::Transparent, Color::White())) {}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // Old points would otherwise join the place where it was disabled to the place where it comes
    // back.
    Clear();
}

void TrailRenderer::Clear() {
    points_.clear();
    headIsLive_ = false;
}

Vector3 TrailRenderer::GetPosition(int i) const {
    return i >= 0 && i < positionCount() ? points_[static_cast<size_t>(i)].position : Vector3{0, 0, 0};
}

float TrailRenderer::AgeFraction(int i) const {
    // A bad index or a time of zero or less counts as fully aged, which also avoids dividing by
    // zero. With time 2, a point born 0.5 ago gives 0.25.
    if (i < 0 || i >= positionCount() || time <= 0) return 1;
    return math::Clamp01(static_cast<float>((now_ - points_[static_cast<size_t>(i)].born) / time));
}

float TrailRenderer::WidthAt(int i) const { return math::Lerp(startWidth, endWidth, AgeFraction(i)); }
Color TrailRenderer::ColorAt(int i) const { return Color::Lerp(startColor, endColor, AgeFraction(i)); }

void TrailRenderer::Advance() {
    now_ = Time::GameTime();
    // The head is where the object was last frame; it is laid again below.
    if (headIsLive_) points_.pop_back();
    headIsLive_ = false;
    const double cutoff = now_ - static_cast<double>(std::max(time, 0.0f));
    // Points are appended as time goes on, so counting can stop at the first one young enough.
    size_t drop = 0;
    while (drop < points_.size() && points_[drop].born < cutoff) ++drop;
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(drop));
    // Expiry has already run, so a trail that stopped emitting still fades out.
    if (!emitting || !transform()) return;
    const Vector3 here = transform()->Position();
    // With the head gone, back() is the last kept point. If minVertexDistance is 0.1, a move of
    // 0.25 from it is kept, while 0.04 makes a head; slow steps add up until one is kept.
    if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance) {
        points_.push_back({here, now_});
    } else if (glm::length(here - points_.back().position) > 0) {
        points_.push_back({here, now_});
        headIsLive_ = true;
    }
}

Bounds TrailRenderer::WorldBounds() const {
    if (points_.empty()) return {transform() ? transform()->Position() : Vector3{0, 0, 0}, {0, 0, 0}};
    Vector3 lo = points_[0].position, hi = lo;
    for (const Point& p : points_) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    // Half the larger width on every axis covers the trail whichever way its width is turned.
    const float w = std::max(startWidth, endWidth) * 0.5f;
    return Bounds::FromMinMax(lo - Vector3{w, w, w}, hi + Vector3{w, w, w});
}

ENGINE_REGISTER(TrailRenderer) {
    r.Field("time", &TrailRenderer::time);
    r.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    r.Field("startWidth", &TrailRenderer::startWidth);
    r.Field("endWidth", &TrailRenderer::endWidth);
    r.Field("startColor", &TrailRenderer::startColor);
    r.Field("endColor", &TrailRenderer::endColor);
    r.Field("emitting", &TrailRenderer::emitting);
    r.Base<Renderer>();
}

}  // namespace engine
