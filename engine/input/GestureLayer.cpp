/*
 * Keeps a layer in its world's list while it is enabled, turns a screen point into the object hit,
 * and gives the order in which layers are asked. The serial taken on enabling settles ties in that
 * order.
 */
#include "engine/input/GestureLayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/core/EnumJson.h"
#include "engine/input/InputRaycaster.h"

namespace engine {

GestureLayer::~GestureLayer() { Unlist(); }

void GestureLayer::Unlist() {
    // Runs on disable and again on destruction; removing a layer that is not listed changes
    // nothing.
    if (gameObject()) world().List<GestureLayer>().Remove(this);
}

void GestureLayer::OnEnable() { enableSerial_ = world().List<GestureLayer>().Add(this); }

void GestureLayer::OnDisable() { Unlist(); }

GameObject* GestureLayer::Hit(Vector2 screenPoint) const {
    if (kind == Kind::FullScreen) return gameObject();
    GameObject* cam = cameraObject ? cameraObject.Get() : gameObject();
    auto hit = InputRaycaster::Raycast(cam, screenPoint, layerMask, maxDistance);
    return hit ? hit->object : nullptr;
}

std::vector<GestureLayer*> GestureLayer::EnabledLayers(const World& world) {
    std::vector<GestureLayer*> out;
    for (GestureLayer* l : world.Listed<GestureLayer>())
        if (l->IsActiveAndEnabled()) out.push_back(l);
    // A full-screen layer of priority 0, a camera layer of priority 0 and a full-screen one of
    // priority -1 come out as -1, camera, full-screen.
    std::stable_sort(out.begin(), out.end(), [](const GestureLayer* a, const GestureLayer* b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        if (a->kind != b->kind) return a->kind == Kind::CameraObjects;
        return a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

bool FromJson(const nlohmann::json& j, GestureLayer::Kind& v, std::string& err) {
    return ReadEnumJson(
        j, v, err,
        {{"FullScreen", GestureLayer::Kind::FullScreen}, {"CameraObjects", GestureLayer::Kind::CameraObjects}});
}

ENGINE_REGISTER(GestureLayer) {
    r.Field("kind", &GestureLayer::kind);
    r.Field("priority", &GestureLayer::priority);
    r.CustomField("layerMask", [](GestureLayer& g, const nlohmann::json& j, std::string& err) {
        // Read as 64 bits because a mask with the top bit set, such as 4294967295, does not fit a
        // signed 32-bit integer; -1 converts to the same full mask.
        int64_t v = 0;
        if (!FromJson(j, v, err)) return false;
        g.layerMask = static_cast<uint32_t>(v);
        return true;
    });
    r.Field("maxDistance", &GestureLayer::maxDistance);
}

}  // namespace engine
