#pragma once
// On a weapon effect: makes its particle emitters take the shape of the model
// they are bound to, so the fog rises from the whole blade, not from a point.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class EffectMeshBinder : public engine::Component {
public:
    engine::Ref<engine::GameObject> boundModel;

    // Every particle system of this effect emits from a box around the model's
    // mesh (its second mesh renderer when it has one: the blade).
    void Bind(engine::GameObject* model);
};
