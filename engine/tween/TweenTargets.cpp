/*
 * Each helper forwards to Tween::To with a component, a property id and the caller's accessors, so
 * what differs between them is the id and the value type. No value is read or written here. The
 * accessors are taken by value and moved on, which spares a second copy of whatever they capture.
 */
#include "engine/tween/TweenTargets.h"

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween TweenTargets::AnchorPos(Component* rect, std::function<Vector2()> get, std::function<void(Vector2)> set,
                              Vector2 end, float duration) {
    return Tween::To(rect, TweenProperty::AnchorPos, std::move(get), std::move(set), end, duration);
}

// Starting a fade during a colour tween on the same component replaces that whole tween, so its
// red, green and blue stop being driven too.
Tween TweenTargets::Fade(Component* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                         float end, float duration) {
    return Tween::To(target, TweenProperty::Color, std::move(getAlpha), std::move(setAlpha), end, duration);
}

Tween TweenTargets::Color(Component* target, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                          engine::Color end, float duration) {
    return Tween::To(target, TweenProperty::Color, std::move(get), std::move(set), end, duration);
}

// The end value is passed on unclamped, so keeping it within 0..1 is up to the caller.
Tween TweenTargets::Fill(Component* image, std::function<float()> get, std::function<void(float)> set, float end,
                         float duration) {
    return Tween::To(image, TweenProperty::Fill, std::move(get), std::move(set), end, duration);
}

Tween TweenTargets::Width(Component* rect, std::function<float()> get, std::function<void(float)> set, float end,
                          float duration) {
    return Tween::To(rect, TweenProperty::Width, std::move(get), std::move(set), end, duration);
}

// With an id apart from Color, this does not replace a Color tween on the same component.
Tween TweenTargets::ClearColor(Component* camera, std::function<engine::Color()> get,
                               std::function<void(engine::Color)> set, engine::Color end, float duration) {
    return Tween::To(camera, TweenProperty::ClearColor, std::move(get), std::move(set), end, duration);
}

}  // namespace engine
