/*
 * Keeps the ids of the fingers this gesture owns and passes on events for those alone. Each
 * handler updates the shared state first and then calls the matching virtual hook, so a derived
 * gesture sees current values.
 */
#include "engine/input/Gesture.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

GameObject* Gesture::HitObject() const { return hit_.Get(); }

bool Gesture::Owns(int fingerId) const {
    return std::find(touches_.begin(), touches_.end(), fingerId) != touches_.end();
}

void Gesture::Track(const Touch& t) {
    previousScreenPosition_ = screenPosition_;
    screenPosition_ = t.position;
}

void Gesture::HandleBegan(const Touch& t, GameObject* hit, double now) {
    if (Owns(t.fingerId)) return;
    // Later fingers leave the hit object of the first in place.
    if (touches_.empty()) hit_ = hit;
    touches_.push_back(t.fingerId);
    // Both points start equal, so a new touch shows no jump from an earlier one.
    previousScreenPosition_ = t.position;
    screenPosition_ = t.position;
    TouchBegan(t, now);
}

void Gesture::HandleMoved(const Touch& t, double now) {
    if (!Owns(t.fingerId)) return;
    Track(t);
    TouchMoved(t, now);
}

void Gesture::HandleEnded(const Touch& t, double now) {
    if (!Owns(t.fingerId)) return;
    Track(t);
    // Removed before the hook, so ActiveTouchCount there no longer includes this finger.
    touches_.erase(std::find(touches_.begin(), touches_.end(), t.fingerId));
    TouchEnded(t, now);
}

void Gesture::HandleCanceled(const Touch& t, double now) {
    if (!Owns(t.fingerId)) return;
    touches_.erase(std::find(touches_.begin(), touches_.end(), t.fingerId));
    TouchCanceled(t, now);
}

void Gesture::OnDisable() {
    touches_.clear();
    hit_.Reset();
    ResetGesture();
}

}  // namespace engine
