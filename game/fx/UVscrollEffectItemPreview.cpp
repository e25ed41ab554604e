/*
 * Runs the base class's steps with the tint taken from itemID and itemGrade instead of an owned
 * weapon. Its own Start and routine replace the base ones: attach the effect, set up the sheet,
 * gather and tint the materials, then let stepping begin.
 */
#include "game/fx/UVscrollEffectItemPreview.h"

#include "engine/core/StrCat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"

ENGINE_REGISTER(UVscrollEffectItemPreview) {
    r.Base<UVscrollEffect>();
    r.Field("itemID", &UVscrollEffectItemPreview::itemID);
    r.Field("itemGrade", &UVscrollEffectItemPreview::itemGrade);
}

void UVscrollEffectItemPreview::Start() {
    updateStart = false;
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    if (!saveManegerScript) {
        engine::Log::Once(engine::LogLevel::Error, "UVscrollEffectItemPreview.save",
                          "UVscrollEffectItemPreview: no SaveManeger on the object \"SaveManeger\"");
        return;
    }
    EffectObj = EffectObjName.empty() ? nullptr : engine::Template::Load(engine::StrCat(kEffectFolder, EffectObjName));
    StartRoutine(PreviewStartCheck());
}

engine::Routine UVscrollEffectItemPreview::PreviewStartCheck() {
    co_await WaitForSave();
    SaveManeger* save = saveManegerScript.Get();
    if (!save) co_return;
    if (EffectObj) {
        engine::GameObject* fx = EffectObj->Instantiate(world());
        effectInstance = fx;
        fx->transform()->SetParent(transform(), true);
    }
    // Tint needs the list from TakeMaterials, which in turn uses the cell size from SheetInit.
    SheetInit();
    TakeMaterials();
    Tint(save->ItemPreviewWeaponUVcolorGet(itemID, itemGrade));
    updateStart = true;
}

// The base Update must not run here: oldWeapon is still -1, so without a pin it would re-tint the
// model with the equipped weapon's colour.
void UVscrollEffectItemPreview::Update() {
    if (updateStart) StepSheet();
}
