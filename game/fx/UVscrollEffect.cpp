/*
 * Start finds the save manager, loads the effect template and picks a tint, then a routine waits
 * for the save. That routine makes the effect instance, sizes the sheet, gathers materialData,
 * tints entry 1 and only then sets updateStart. From there Update re-tints on an equipment change
 * and moves the sheet on. MaterialAt(1) is the one material that carries tint and offset; when it
 * is null, both are skipped.
 */
#include "game/fx/UVscrollEffect.h"

#include <algorithm>

#include "engine/core/StrCat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/TextUtil.h"
#include "game/data/ComponentSearch.h"
#include "game/data/SaveManeger.h"
#include "game/fx/EffectMeshBinder.h"
#include "game/fx/WeaponFogParameter.h"

ENGINE_REGISTER(UVscrollEffect) {
    r.Field("EffectObjName", &UVscrollEffect::EffectObjName);
    r.Field("BladeObjName", &UVscrollEffect::BladeObjName);
    r.Field("TilesX", &UVscrollEffect::TilesX);
    r.Field("TilesY", &UVscrollEffect::TilesY);
    r.Field("AnimationSpeed", &UVscrollEffect::AnimationSpeed);
    r.Method("EffectFixInit", &UVscrollEffect::EffectFixInit);
}

// Belongs before Start, which picks the colour by this flag. A later call stops Update from
// following the equipment but does not re-tint.
void UVscrollEffect::EffectFixInit(int num) {
    effectFixFlag = true;
    effectFixNum = num;
}

bool UVscrollEffect::SaveLoaded() const {
    const SaveManeger* save = saveManegerScript.Get();
    return save && save->saveFileInitOK;
}

// Finishing does not mean the save is loaded: the wait also ends when the manager is gone, so
// callers fetch the pointer again and test it after the co_await.
engine::Routine UVscrollEffect::WaitForSave() {
    // A save manager that goes away never loads: the model stays as it is.
    while (!SaveLoaded()) {
        if (!saveManegerScript) co_return;
        co_await engine::NextFrame();
    }
}

void UVscrollEffect::Start() {
    updateStart = false;
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    SaveManeger* save = saveManegerScript.Get();
    if (!save) {
        engine::Log::Once(engine::LogLevel::Error, "UVscrollEffect.save",
                          "UVscrollEffect: no SaveManeger on the object \"SaveManeger\"; weapons stay untinted");
        // updateStart stays false and no routine runs, so Update returns at once on each frame.
        return;
    }
    EffectObj = EffectObjName.empty() ? nullptr : engine::Template::Load(engine::StrCat(kEffectFolder, EffectObjName));
    if (effectFixFlag) {
        fixEffectColor = save->TargetWeaponUVcolorGet(effectFixNum);
    } else {
        fixEffectColor = save->NowWeaponUVcolorGet();
        effectFixNum = save->weaponEquipNumber;
    }
    StartRoutine(UVEffectStartCheck());
}

engine::Routine UVscrollEffect::UVEffectStartCheck() {
    co_await WaitForSave();
    SaveManeger* save = saveManegerScript.Get();
    if (!save) co_return;
    if (EffectObj) {
        engine::GameObject* fx = EffectObj->Instantiate(world());
        effectInstance = fx;
        // Passes the pin on, so the fog reads the same owned entry instead of the equipped weapon.
        if (WeaponFogParameter* fog = ComponentSearch::GetComponentInParentAndChildren<WeaponFogParameter>(fx);
            fog && effectFixFlag) {
            fog->effectFixFlag = true;
            fog->effectFixNum = effectFixNum;
        }
        fx->transform()->SetParent(transform(), false);
    }
    // The order matters: SheetInit gives the cell size that TakeMaterials puts on a new overlay,
    // and the binder and Tint below need the list TakeMaterials fills.
    SheetInit();
    TakeMaterials();
    if (engine::GameObject* fx = effectInstance.Get()) {
        psUpdater = fx->GetComponentInChildren<EffectMeshBinder>(true);
        if (EffectMeshBinder* binder = psUpdater.Get())
            binder->Bind(gameObject(), BladeObjName.empty() ? nullptr : RendererAt(0));
    }
    Tint(fixEffectColor);
    oldWeapon = save->weaponEquipNumber;
    if (engine::Material* m = MaterialAt(1)) m->SetTextureOffset("_MainTex", {0, 0});
    updateStart = true;
}

// Clamping to 1 keeps the divisions here and the modulo in StepSheet off zero. A 4 by 2 sheet
// gives totalCounter 8 and deltas 0.25 and 0.5.
void UVscrollEffect::SheetInit() {
    TilesX = std::max(TilesX, 1);
    TilesY = std::max(TilesY, 1);
    workCounter = 0;
    totalCounter = TilesX * TilesY;
    AnimationSpeedWork = AnimationSpeed;
    tileXdelta = 1.0f / static_cast<float>(TilesX);
    tileYdelta = 1.0f / static_cast<float>(TilesY);
}

namespace {
constexpr const char* kFlowTexture = "Texture/Effect/WeaponFlow";
constexpr const char* kFlowName = "BladeFlow";
}  // namespace

// Fills materialData so that index 1 is the material to tint. A missing blade leaves the list
// empty, and MaterialAt(1) is then null.
void UVscrollEffect::TakeMaterials() {
    materialData.clear();
    if (!BladeObjName.empty()) {
        engine::Transform* part = transform()->Find(BladeObjName);
        engine::MeshRenderer* blade = part ? part->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!blade) {
            engine::Log::Once(engine::LogLevel::Warning, engine::StrCat("UVscrollEffect.blade.", gameObject()->name()),
                              engine::Log::Concat("UVscrollEffect: \"", gameObject()->name(), "\" has no mesh \"",
                                                  BladeObjName, "\"; its blade is not tinted"));
            return;
        }
        // An overlay already under the part is reused, so a second run does not stack another glow
        // on it.
        engine::Transform* flow = part->Find(kFlowName);
        if (!flow) {
            engine::GameObject* o = world().CreateGameObject(kFlowName, part);
            o->SetLayer(part->gameObject()->layer());
            // Slightly larger than the blade, so that the copy's faces do not coincide with the
            // blade's own.
            o->transform()->SetLocalScale({1.06f, 1.03f, 1.03f});
            auto* r = o->AddComponent<engine::MeshRenderer>();
            r->mesh = blade->mesh;
            r->SetShader("additive");
            r->SetTexture(kFlowTexture);
            r->castShadows = false;
            r->material().mainTextureScale = {tileXdelta, tileYdelta};  // one cell of the sheet
            flow = o->transform();
        }
        materialData.emplace_back(blade);
        materialData.emplace_back(flow->gameObject()->GetComponent<engine::MeshRenderer>());
        for (auto& r : materialData)
            if (r) r->material();
        return;
    }
    engine::GameObject* fx = effectInstance.Get();
    for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // The effect is already a child here; its renderers would shift the indices.
        if (fx && r->transform()->IsChildOf(fx->transform())) continue;
        r->material();  // the renderer's own copy from now on
        materialData.emplace_back(r);
    }
    if (materialData.size() < 2)
        engine::Log::Once(engine::LogLevel::Warning, engine::StrCat("UVscrollEffect.materials.", gameObject()->name()),
                          engine::Log::Concat("UVscrollEffect: \"", gameObject()->name(),
                                              "\" has no second material; its blade is not tinted"));
}

engine::MeshRenderer* UVscrollEffect::RendererAt(size_t index) {
    return index < materialData.size() ? materialData[index].Get() : nullptr;
}

engine::Material* UVscrollEffect::MaterialAt(size_t index) {
    engine::MeshRenderer* r = RendererAt(index);
    return r ? &r->material() : nullptr;
}

// A text that does not parse leaves the previous colour on the material.
void UVscrollEffect::Tint(const std::string& colorText) {
    const std::optional<engine::Color> c = engine::TextUtil::ParseHtmlColor(colorText);
    if (!c) {
        engine::Log::Once(engine::LogLevel::Warning, engine::StrCat("UVscrollEffect.color:", colorText),
                          engine::Log::Concat("UVscrollEffect: \"", colorText, "\" is not a colour"));
        return;
    }
    color = *c;
    if (engine::Material* m = MaterialAt(1)) {
        m->SetColor("_TintColor", color);
        // The renderer draws with the main colour.
        m->color = color;
    }
}

// AnimationSpeed is a number of calls, so a larger value is slower: 30 moves on every 30th call, 0
// or less on each.
void UVscrollEffect::StepSheet() {
    AnimationSpeedWork -= 1;
    if (AnimationSpeedWork > 0) return;
    x = workCounter % TilesX;
    y = workCounter / TilesX;
    // On a 4 by 2 sheet, workCounter 5 is column 1, row 1: offset (0.25, 0.5). After 7 the counter
    // wraps to 0, giving (0, 1).
    offset = {tileXdelta * static_cast<float>(x), 1.0f - tileYdelta * static_cast<float>(y)};
    if (engine::Material* m = MaterialAt(1)) m->SetTextureOffset("_MainTex", offset);
    workCounter = (workCounter + 1) % totalCounter;
    AnimationSpeedWork = AnimationSpeed;
}

void UVscrollEffect::Update() {
    if (!updateStart) return;
    SaveManeger* save = saveManegerScript.Get();
    if (!effectFixFlag && save && save->weaponEquipNumber != oldWeapon) {
        Tint(save->NowWeaponUVcolorGet());
        // Stored even when the colour did not parse, so a bad text is not parsed again each frame.
        oldWeapon = save->weaponEquipNumber;
    }
    StepSheet();
}
