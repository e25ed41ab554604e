#pragma once
// A picture of the opening made for one orientation: its mesh shows only
// while the screen lies that way (`screenVH` true: portrait).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
}
class OpeningManeger;

class OpeningRenderTextureSet : public engine::Component {
public:
    engine::Ref<OpeningManeger> openingManegerScript;
    bool screenVH = false;
    engine::Ref<engine::MeshRenderer> dispMeshRenderer;

    void Start() override;
    void Update() override;
};
