#pragma once
// The skeleton's sword trigger: a contact with the heroine hands her the
// swing's attack attribute.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SkeletonSkin;

class SkeletonSword : public engine::Component {
public:
    engine::Ref<SkeletonSkin> skeletonScript;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
