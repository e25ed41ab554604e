#pragma once
// On a weapon model: attaches the weapon's effect (its fog of particles) and
// steps a texture sheet over the model's second material, tinted by the colour
// of the owned weapon it stands for: the equipped one, followed through
// equipment changes, or one owned entry it is pinned to (the workshop shows two
// weapons side by side that way). Nothing is set until the save has loaded.
//
// A renderer here draws one material, so the second material of a weapon is an
// overlay: with BladeObjName set, material 0 is that part of the model and
// material 1 a glowing copy of it drawn over it, made by this component, which
// carries the sheet and the tint (grade 0's clear tint shows no glow). Without
// it the model's mesh renderers in hierarchy order are its materials.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine
class EffectMeshBinder;
class SaveManeger;

class UVscrollEffect : public engine::Component {
public:
    static constexpr const char* kEffectFolder = "Prefab/Effect/Weapon/";

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<SaveManeger> saveManegerScript;
    std::string EffectObjName;
    std::string BladeObjName;  // the part that glows (set on the model)
    std::shared_ptr<const engine::Template> EffectObj;
    int TilesX = 1;
    int TilesY = 1;
    float AnimationSpeed = 30;  // rendered frames per sheet step
    engine::Ref<EffectMeshBinder> psUpdater;
    int workCounter = 0;
    int totalCounter = 1;
    float AnimationSpeedWork = 30;
    float tileXdelta = 1;
    float tileYdelta = 1;
    engine::Vector2 offset{0, 0};
    int x = 0;
    int y = 0;
    std::vector<engine::Ref<engine::MeshRenderer>> materialData;
    int oldWeapon = -1;
    bool updateStart = false;
    engine::Color color{1, 1, 1, 1};
    bool effectFixFlag = false;
    std::string fixEffectColor;
    int effectFixNum = 0;
    // The effect instance made for the model.
    engine::Ref<engine::GameObject> effectInstance;

    void Start() override;
    void Update() override;

    // Pins the effect to entry `num` of the owned-weapon list; before the model's first frame.
    void EffectFixInit(int num);

protected:
    // The materials of the model (not of the effect under it), each the renderer's own copy.
    void TakeMaterials();
    engine::Material* MaterialAt(size_t index);
    engine::MeshRenderer* RendererAt(size_t index);
    void SheetInit();
    void StepSheet();
    void Tint(const std::string& colorText);
    bool SaveLoaded() const;
    engine::Routine WaitForSave();

private:
    engine::Routine UVEffectStartCheck();
};
