#pragma once
// On a camera: the shaders' "DISTORT_OFF" variant for this camera alone,
// switched on just before it draws and off just after.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

class Test : public engine::Component {
public:
    static constexpr const char* kKeyword = "DISTORT_OFF";

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Camera> camera_;
    int before_ = 0;
    int after_ = 0;
};
