/*
 * Keeps enabled lights listed with RenderSystem, tests whether a point lies within a light's
 * reach, and reads the light's settings from JSON. The system pointer set on enabling stays set
 * after disabling, so Remove can be called again from the destructor.
 */
#include "engine/render/Light.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/EnumJson.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/TextUtil.h"

namespace engine {

Light::~Light() {
    if (system_) system_->Remove(this);
}

void Light::OnEnable() {
    system_ = &engine()->System<RenderSystem>();
    system_->Add(this);
}

void Light::OnDisable() {
    if (system_) system_->Remove(this);
}

// Tests distance and cone only; nothing standing between the light and the point is considered.
// Directional lights, and lights without a transform, reach everywhere. A point exactly at `range`
// is still reached.
bool Light::Reaches(Vector3 point) const {
    if (type == LightType::Directional || !transform()) return true;
    const Vector3 d = point - transform()->Position();
    const float dist = glm::length(d);
    if (dist > range) return false;
    // At the light's own position there is no direction to compare, and d / dist would divide by
    // zero.
    if (type == LightType::Point || dist < 1e-6f) return true;
    // spotAngle is the full width of the cone: 60 means 30 degrees either side of forward, so the
    // cosine must be at least about 0.866. Comparing cosines avoids an arccosine, and a larger one
    // means nearer the axis.
    const float cosHalf = std::cos(spotAngle * 0.5f * math::Deg2Rad);
    return glm::dot(d / dist, transform()->Forward()) >= cosHalf;
}

namespace {
bool ReadType(Light& l, const nlohmann::json& j, std::string& err) {
    static const std::pair<const char*, LightType> names[] = {
        {"directional", LightType::Directional}, {"point", LightType::Point}, {"spot", LightType::Spot}};
    return ReadEnumJson(j, l.type, err, names);
}
bool ReadShadows(Light& l, const nlohmann::json& j, std::string& err) {
    static const std::pair<const char*, LightShadows> names[] = {
        {"none", LightShadows::None}, {"hard", LightShadows::Hard}, {"soft", LightShadows::Soft}};
    return ReadEnumJson(j, l.shadows, err, names);
}
}  // namespace

ENGINE_REGISTER(Light) {
    r.CustomField("lightType", &ReadType);  // "type" names the component in a template
    r.CustomField("shadows", &ReadShadows);
    r.Field("color", &Light::color);
    r.Field("intensity", &Light::intensity);
    r.Field("range", &Light::range);
    r.Field("spotAngle", &Light::spotAngle);
    r.Field("shadowStrength", &Light::shadowStrength);
}

}  // namespace engine
