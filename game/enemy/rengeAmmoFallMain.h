#pragma once
// A spawner that drops one object from 8 units above itself after a delay
// (a boulder, an icicle falling on the marked spot).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/Template.h"

class rengeAmmoFallMain : public engine::Component {
public:
    std::shared_ptr<const engine::Template> ammoObject;
    float appearTime = 0;
    engine::Vector3 startPos{0, 8, 0};
    bool flag = false;

    void Start() override;
    void Update() override;
};
