#pragma once
// A light of the scene. Directional lights shine along the object's forward
// axis from infinitely far; point lights from the object's position out to
// `range`; spot lights in a cone of `spotAngle` degrees along forward.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderSystem;

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;
    uint32_t cullingMask = 0xFFFFFFFFu;  // layers it lights

    // Whether it reaches a point (directional lights reach everything).
    bool Reaches(Vector3 point) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderSystem* system_ = nullptr;
};

}  // namespace engine
