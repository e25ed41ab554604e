#pragma once
// Tween helpers for targets that live in other modules (UI rect transforms,
// canvas groups, images, cameras). They take the component and its value
// accessors, so this module needs none of those headers; `Tween` inherits them,
// and a module can wrap each in a one-liner, for example
//   Tween::Fade(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 0.3f);
// Each helper binds the tween to the component (it stops silently when the
// component is destroyed) under a fixed property id, so a newer tween of the
// same kind on the same component replaces the running one.
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class Component;
class Tween;

class TweenTargets {
public:
    // Anchored position of a rect transform.
    static Tween AnchorPos(Component* rect, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                           float duration);
    // Alpha of a canvas group, image or text; shares the Color property id, as both move the alpha.
    static Tween Fade(Component* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                      float end, float duration);
    static Tween Color(Component* target, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                       engine::Color end, float duration);
    // Fill amount of an image (0..1).
    static Tween Fill(Component* image, std::function<float()> get, std::function<void(float)> set, float end,
                      float duration);
    // Width of a rect transform's size.
    static Tween Width(Component* rect, std::function<float()> get, std::function<void(float)> set, float end,
                       float duration);
    // A camera's clear (background) colour.
    static Tween ClearColor(Component* camera, std::function<engine::Color()> get,
                            std::function<void(engine::Color)> set, engine::Color end, float duration);
};

}  // namespace engine
