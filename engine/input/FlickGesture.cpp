/*
 * Follows one finger from touch-down to lift, keeping a short trail of timed positions. The lift
 * measures the movement left inside the time window, and a movement that passes the distance test
 * is stored before listeners run, so they can read it from the gesture. A failed or canceled touch
 * leaves the last recognised flick as it was.
 */
#include "engine/input/FlickGesture.h"

#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/core/EnumJson.h"

namespace engine {

FlickDirection FlickGesture::Direction() const {
    if (flickVector_.x == 0 && flickVector_.y == 0) return FlickDirection::None;
    // Ties go to the horizontal: (30, -30) gives Right.
    if (std::fabs(flickVector_.x) >= std::fabs(flickVector_.y))
        return flickVector_.x > 0 ? FlickDirection::Right : FlickDirection::Left;
    return flickVector_.y > 0 ? FlickDirection::Up : FlickDirection::Down;
}

Vector2 FlickGesture::DirectionVector() const {
    const float len = glm::length(flickVector_);
    return len > 0 ? flickVector_ / len : Vector2{0, 0};
}

void FlickGesture::AddSample(double now, Vector2 p) {
    samples_.push_back({now, p});
    // Keep one sample at or before the window start so the window's first
    // point can be interpolated.
    const double windowStart = now - flickTime;
    while (samples_.size() > 2 && samples_[1].time <= windowStart) samples_.pop_front();
}

void FlickGesture::TouchBegan(const Touch& t, double now) {
    if (finger_ >= 0) return;  // a second finger does not restart the flick
    finger_ = t.fingerId;
    // The trail must hold this touch only, since TouchEnded measures from its front.
    samples_.clear();
    AddSample(now, t.position);
}

void FlickGesture::TouchMoved(const Touch& t, double now) {
    if (t.fingerId == finger_) AddSample(now, t.position);
}

void FlickGesture::TouchEnded(const Touch& t, double now) {
    if (t.fingerId != finger_) return;
    AddSample(now, t.position);
    finger_ = -1;
    const double windowStart = now - flickTime;
    Vector2 from = samples_.front().position;
    double fromTime = samples_.front().time;
    // A touch shorter than the window skips this and is measured from its first point.
    if (fromTime < windowStart && samples_.size() >= 2) {
        // Where the finger was when the window opened, between the two samples around it.
        const Sample& a = samples_[0];
        const Sample& b = samples_[1];
        const double span = b.time - a.time;
        // With flickTime 0.2 and a lift at 1.0, the window opens at 0.8; samples at 0.7 and 0.9
        // give k = 0.5, the midpoint.
        const float k = span > 0 ? static_cast<float>((windowStart - a.time) / span) : 1.0f;
        from = a.position + (b.position - a.position) * k;
        fromTime = windowStart;
    }
    const Vector2 v = t.position - from;
    samples_.clear();
    float along = glm::length(v);
    if (axis == FlickAxis::Horizontal) along = std::fabs(v.x);
    if (axis == FlickAxis::Vertical) along = std::fabs(v.y);
    // The second test rejects a touch without movement even when minDistance is 0.
    if (along < minDistance || along <= 0) return;
    // Dropping the other component keeps Direction on the allowed axis.
    flickVector_ = axis == FlickAxis::Horizontal ? Vector2{v.x, 0} : axis == FlickAxis::Vertical ? Vector2{0, v.y} : v;
    flickDuration_ = static_cast<float>(now - fromTime);
    flicked.Invoke(*this);
}

void FlickGesture::TouchCanceled(const Touch& t, double) {
    if (t.fingerId != finger_) return;
    finger_ = -1;
    samples_.clear();
}

void FlickGesture::ResetGesture() {
    finger_ = -1;
    samples_.clear();
}

bool FromJson(const nlohmann::json& j, FlickAxis& v, std::string& err) {
    return ReadEnumJson(
        j, v, err, {{"Any", FlickAxis::Any}, {"Horizontal", FlickAxis::Horizontal}, {"Vertical", FlickAxis::Vertical}});
}

ENGINE_REGISTER(FlickGesture) {
    r.Field("minDistance", &FlickGesture::minDistance);
    r.Field("flickTime", &FlickGesture::flickTime);
    r.Field("axis", &FlickGesture::axis);
}

}  // namespace engine
