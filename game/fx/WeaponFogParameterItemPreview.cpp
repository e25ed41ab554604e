/*
 * Start finds the manager and the particle system, and the routine waits for the save and then
 * makes one Apply with the values for itemID and itemGrade. The base Start is not called, so its
 * routine for the equipped weapon does not run here.
 */
#include "game/fx/WeaponFogParameterItemPreview.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/SaveManeger.h"

ENGINE_REGISTER(WeaponFogParameterItemPreview) {
    r.Base<WeaponFogParameter>();
    r.Field("itemID", &WeaponFogParameterItemPreview::itemID);
    r.Field("itemGrade", &WeaponFogParameterItemPreview::itemGrade);
}

void WeaponFogParameterItemPreview::Start() {
    updateStart = false;
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    // Set before the routine starts, since Apply does nothing without it.
    materialData = gameObject()->GetComponent<engine::ParticleSystem>();
    if (!saveManegerScript) {
        engine::Log::Once(engine::LogLevel::Error, "WeaponFogParameterItemPreview.save",
                          "WeaponFogParameterItemPreview: no SaveManeger on the object \"SaveManeger\"");
        return;
    }
    StartRoutine(PreviewStart());
}

engine::Routine WeaponFogParameterItemPreview::PreviewStart() {
    while (!SaveLoaded()) {
        // A manager that goes away ends the wait with the fog left as it was.
        if (!saveManegerScript) co_return;
        co_await engine::NextFrame();
    }
    SaveManeger* save = saveManegerScript.Get();
    // The table's own size: a preview shows a grade, not a levelled weapon.
    Apply(save->ItemPreviewWeaponFogMaxSizeGet(itemID, itemGrade),
          save->ItemPreviewWeaponFogColorGet(itemID, itemGrade));
    updateStart = true;
}
