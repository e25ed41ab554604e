/*
 * Fits an effect's particle emitters to a mesh of a given model. Bind chooses the mesh, carries
 * its bounds into the model's space and gives that box to the particle systems under this object.
 * The box is measured once per call, so another model or mesh needs another Bind.
 */
#include "game/fx/EffectMeshBinder.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

ENGINE_REGISTER(EffectMeshBinder) {}

// A null model only clears the binding; the emitters keep their last shape.
void EffectMeshBinder::Bind(engine::GameObject* model, const engine::MeshRenderer* source) {
    boundModel = model;
    if (!model) return;
    if (!source) {
        std::vector<engine::MeshRenderer*> meshes = model->GetComponentsInChildren<engine::MeshRenderer>(true);
        // Not the effect's own meshes, should it carry any.
        std::erase_if(meshes, [this](engine::MeshRenderer* m) { return m->transform()->IsChildOf(transform()); });
        source = meshes.size() > 1 ? meshes[1] : meshes.empty() ? nullptr : meshes[0];
    }
    if (!source || !source->mesh) return;
    // The mesh's box in the model's space, where the effect sits.
    const engine::Matrix4 toModel =
        model->transform()->WorldToLocalMatrix() * source->transform()->LocalToWorldMatrix();
    // Bounds stay aligned to the axes, so a blade lying diagonally in the model gets a box wider
    // than itself.
    const engine::Bounds box = source->mesh->bounds().Transformed(toModel);
    for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        ps->shape.enabled = true;
        ps->shape.type = engine::ParticleShapeType::Box;
        ps->shape.boxSize = box.size();
        ps->transform()->SetLocalPosition(box.center);
    }
}
