/*
 * Sets the size and colour of a particle system from save data, once the save is loaded. Start
 * finds the manager and the particles, the routine makes the first Apply and records grade, ID and
 * level, and Update compares against those and applies again on a difference. A pinned component
 * stops after the first Apply.
 */
#include "game/fx/WeaponFogParameter.h"

#include "engine/core/StrCat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/TextUtil.h"
#include "game/data/SaveManeger.h"

ENGINE_REGISTER(WeaponFogParameter) { r.Method("EffectFixInit", &WeaponFogParameter::EffectFixInit); }

// Call it before the routine reads the flag; later it stops Update but does not change the look
// already applied.
void WeaponFogParameter::EffectFixInit(int num) {
    effectFixFlag = true;
    effectFixNum = num;
}

bool WeaponFogParameter::SaveLoaded() const {
    const SaveManeger* save = saveManegerScript.Get();
    return save && save->saveFileInitOK;
}

void WeaponFogParameter::Start() {
    updateStart = false;
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    materialData = gameObject()->GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* ps = materialData.Get()) ps->material();
    if (!saveManegerScript) {
        engine::Log::Once(engine::LogLevel::Error, "WeaponFogParameter.save",
                          "WeaponFogParameter: no SaveManeger on the object \"SaveManeger\"");
        return;
    }
    StartRoutine(WeaponFogParameterStart());
}

// The size is set before the colour is parsed, so a bad colour text still gets the new size and
// keeps the old colour.
void WeaponFogParameter::Apply(float size, const std::string& colorText) {
    engine::ParticleSystem* ps = materialData.Get();
    if (!ps) return;
    ps->startSize = size;
    const std::optional<engine::Color> c = engine::TextUtil::ParseHtmlColor(colorText);
    if (!c) {
        engine::Log::Once(engine::LogLevel::Warning, engine::StrCat("WeaponFogParameter.color:", colorText),
                          engine::Log::Concat("WeaponFogParameter: \"", colorText, "\" is not a colour"));
        return;
    }
    color = *c;
    // The particles' own material: shared ones are shared by look across the game.
    engine::Material* m = &ps->material();
    m->SetColor("_TintColor", color);
    // The particles are drawn with the main colour.
    m->color = color;
}

engine::Routine WeaponFogParameter::WeaponFogParameterStart() {
    while (!SaveLoaded()) {
        if (!saveManegerScript) co_return;
        co_await engine::NextFrame();
    }
    // No null test is needed: SaveLoaded has just seen the manager, with no wait in between.
    SaveManeger* save = saveManegerScript.Get();
    if (!effectFixFlag) effectFixNum = save->weaponEquipNumber;
    Apply(save->TargetWeaponFogMaxSizeGet(effectFixNum), save->TargetWeaponFogColorGet(effectFixNum));
    oldGrade = save->NowWeaponItemGradeGet();
    oldID = save->NowWeaponIDGet();
    oldLevel = save->NowWeaponLevelGet();
    updateStart = true;
}

void WeaponFogParameter::Update() {
    if (!updateStart || effectFixFlag) return;
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    const int grade = save->NowWeaponItemGradeGet();
    const int id = save->NowWeaponIDGet();
    const int64_t level = save->NowWeaponLevelGet();
    // Level counts as well as ID and grade, so levelling the equipped weapon from 10 to 11 updates
    // the fog without a swap.
    if (grade == oldGrade && id == oldID && level == oldLevel) return;
    oldGrade = grade;
    oldID = id;
    oldLevel = level;
    Apply(save->NowWeaponFogMaxSizeGet(), save->NowWeaponFogColorGet());
}
