/*
 * Switches a mesh on or off each frame by comparing its own orientation flag with the one the
 * opening manager holds.
 */
#include "game/menus/home/OpeningRenderTextureSet.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/menus/home/OpeningManeger.h"

ENGINE_REGISTER(OpeningRenderTextureSet) { r.Field("screenVH", &OpeningRenderTextureSet::screenVH); }

void OpeningRenderTextureSet::Start() {
    if (engine::GameObject* o = engine::Find("OpeningManeger"))
        openingManegerScript = o->GetComponent<OpeningManeger>();
    dispMeshRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
}

void OpeningRenderTextureSet::Update() {
    const OpeningManeger* opening = openingManegerScript.Get();
    engine::MeshRenderer* mesh = dispMeshRenderer.Get();
    // Without a manager or a mesh the picture keeps the state it had.
    if (!opening || !mesh) return;
    // Equal flags show the mesh, so `screenVH` false shows it while `screenModeFlag` is false.
    mesh->SetEnabled(screenVH == opening->screenModeFlag);
}
