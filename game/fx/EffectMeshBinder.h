#pragma once
// On a weapon effect: makes its particle emitters take the shape of the model
// they are bound to, so the fog rises from the whole blade, not from a point.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
}

class EffectMeshBinder : public engine::Component {
public:
    engine::Ref<engine::GameObject> boundModel;

    // Every particle system of this effect emits from a box around `source`, a
    // mesh of the model (the blade); without one, the model's second mesh
    // renderer, or its first when it has only one.
    void Bind(engine::GameObject* model, const engine::MeshRenderer* source = nullptr);
};
