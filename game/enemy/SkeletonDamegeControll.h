#pragma once
// The skeleton's damage trigger: every entry of the heroine's weapon is a hit.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SkeletonSkin;

class SkeletonDamegeControll : public engine::Component {
public:
    engine::Ref<SkeletonSkin> skeletonScript;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
