/*
 * Shows a model of the currently equipped entry, turning it into view, and plays effects on
 * request. Update compares the save's equip number with the remembered one, replaces the model on
 * a change, then serves a pending effect flag from UIManeger. The oldPreviewObj handle ties the
 * steps together: the replacement destroys it, the effects spin and shrink it, and a crystal takes
 * its place there. The crystal effects run in two stages, with the shrink's completion callback
 * creating the crystal.
 */
#include "game/menus/items/TargetWeaponPreview3DObjectUI.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/menus/items/WorkshopPartTools.h"
#include "game/ui/EquipItemControll.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(TargetWeaponPreview3DObjectUI) {
    r.Field("particle1", &TargetWeaponPreview3DObjectUI::particle1Path);
    r.Field("particle2", &TargetWeaponPreview3DObjectUI::particle2Path);
    r.Method("TargetWeaponPreviewSetting", &TargetWeaponPreview3DObjectUI::TargetWeaponPreviewSetting);
    r.Method("TargetWeaponParticleStart", &TargetWeaponPreview3DObjectUI::TargetWeaponParticleStart);
    r.Method("TargetWeaponCrystallizationParticleStart",
             &TargetWeaponPreview3DObjectUI::TargetWeaponCrystallizationParticleStart);
    r.Method("TargetArmorCrystallizationParticleStart",
             &TargetWeaponPreview3DObjectUI::TargetArmorCrystallizationParticleStart);
    r.Method("TargetWeaponCrystallizationGet", &TargetWeaponPreview3DObjectUI::TargetWeaponCrystallizationGet);
    r.Method("TargetArmorCrystallizationGet", &TargetWeaponPreview3DObjectUI::TargetArmorCrystallizationGet);
}

namespace {
constexpr float kTurnTime = 0.7f;
constexpr float kEffectTurnTime = 2.5f;
constexpr float kShrinkTime = 2.0f;
// The crystal's shrink begins at 3.7 s and takes 0.3 s, so it ends just as this lifetime runs out.
constexpr float kCrystalLife = 4.0f;
}  // namespace

// Gives 0 without a save manager, at Start and in Update alike, so no change is seen.
int TargetWeaponPreview3DObjectUI::CurrentIndex() const {
    const SaveManeger* save = saveManegerScript.Get();
    return save ? (ArmourKind() ? save->armorEquipNumber : save->weaponEquipNumber) : 0;
}

void TargetWeaponPreview3DObjectUI::Start() {
    seq = engine::Sequence::Create();
    if (GameMaster* hub = workshop::Hub()) {
        gameMasterScript = hub;
        saveManegerScript = hub->saveManegerScript;
        uiManegerScript = hub->uiManegerScript;
        ItemManegerScript = hub->ItemManegerScript;
        equipItemControllScript = hub->equipItemControllScript;
    }
    particle1 = workshop::ChildComponent<engine::ParticleSystem>(*this, particle1Path);
    particle2 = workshop::ChildComponent<engine::ParticleSystem>(*this, particle2Path);
    // Remembered before the first Update, which could otherwise see a difference from the default
    // 0 and build the model twice.
    oldTargetWeaponPreviewNumberNow = CurrentIndex();
    TargetWeaponPreviewSetting();
}

void TargetWeaponPreview3DObjectUI::Update() {
    if (CurrentIndex() != oldTargetWeaponPreviewNumberNow) {
        // Destroyed first, because TargetWeaponPreviewSetting overwrites oldPreviewObj and the
        // handle would be lost.
        if (engine::GameObject* shown = oldPreviewObj.Get()) engine::Destroy(shown);
        oldTargetWeaponPreviewNumberNow = CurrentIndex();
        TargetWeaponPreviewSetting();
    }
    UIManeger* ui = uiManegerScript.Get();
    if (!ui || !ui->RegenerationEffectFlag) return;
    // 2 and 1 end in an armour or a weapon crystal; 0 only plays the particles and the spin. Other
    // numbers do nothing, yet the flag is still cleared below.
    switch (ui->RegenerationEffectNumber) {
        case 2: TargetArmorCrystallizationParticleStart(); break;
        case 1: TargetWeaponCrystallizationParticleStart(); break;
        case 0: TargetWeaponParticleStart(); break;
        default: break;
    }
    ui->RegenerationEffectFlag = false;
}

void TargetWeaponPreview3DObjectUI::TargetWeaponPreviewSetting() {
    // Armour is looked up by the item ID in the save; the weapon branch takes the template that
    // EquipItemControll hands out.
    if (ArmourKind()) {
        SaveManeger* save = saveManegerScript.Get();
        ItemManeger* items = ItemManegerScript.Get();
        obj2 = save && items ? engine::Template::Load(items->GetPreviewItemObject(save->NowArmorItemIDget())) : nullptr;
    } else {
        EquipItemControll* equip = equipItemControllScript.Get();
        obj2 = equip ? equip->NowmenuBackWeaponObjectGet() : nullptr;
    }
    if (!obj2) return;
    engine::GameObject* o = engine::Instantiate(*obj2, transform());
    if (!o) return;
    obj = o;
    oldPreviewObj = o;
    const bool armour = ArmourKind();
    // Armour sits lower and smaller than a weapon: y -0.35 at scale 0.4 against y -0.112 at scale
    // 0.5.
    o->transform()->SetLocalPosition(armour ? engine::Vector3{-0.094f, -0.35f, -1.121f}
                                            : engine::Vector3{-0.094f, -0.112f, -1.121f});
    const float s = armour ? 0.4f : 0.5f;
    o->transform()->SetLocalScale({s, s, s});
    o->transform()->SetLocalEulerAngles({0, 0, 0});
    // 360 degrees is the starting pose again, so the mode that allows full turns is needed for a
    // visible spin.
    engine::Tween::LocalRotate(o->transform(), {0, 360, 0}, kTurnTime, engine::RotateMode::FastBeyond360);
}

void TargetWeaponPreview3DObjectUI::TargetWeaponParticleStart() {
    for (engine::ParticleSystem* p : {particle1.Get(), particle2.Get()}) {
        if (!p) continue;
        // Stopping first restarts a system that is still playing from an earlier effect.
        p->Stop();
        p->Play();
    }
    // 3600 degrees is ten turns in 2.5 s.
    if (engine::GameObject* shown = oldPreviewObj.Get())
        seq.Append(engine::Tween::LocalRotate(shown->transform(), {0, 3600, 0}, kEffectTurnTime,
                                              engine::RotateMode::FastBeyond360));
}

void TargetWeaponPreview3DObjectUI::CrystalEffect(bool armourCrystal) {
    TargetWeaponParticleStart();
    engine::GameObject* shown = oldPreviewObj.Get();
    if (!shown) return;
    // Joined to the spin appended just before: the shrink takes 2 s of its 2.5 s, so the crystal
    // is requested while the spin has half a second left.
    seq.Join(engine::Tween::Scale(shown->transform(), engine::Vector3{0, 0, 0}, kShrinkTime)
                 .OnComplete([this, armourCrystal] {
                     if (armourCrystal) TargetArmorCrystallizationGet();
                     else TargetWeaponCrystallizationGet();
                 }));
}

void TargetWeaponPreview3DObjectUI::TargetWeaponCrystallizationParticleStart() { CrystalEffect(false); }
void TargetWeaponPreview3DObjectUI::TargetArmorCrystallizationParticleStart() { CrystalEffect(true); }
void TargetWeaponPreview3DObjectUI::TargetWeaponCrystallizationGet() { CrystalShow(UIManeger::kWeaponCrystalName); }
void TargetWeaponPreview3DObjectUI::TargetArmorCrystallizationGet() { CrystalShow(UIManeger::kArmorCrystalName); }

void TargetWeaponPreview3DObjectUI::CrystalShow(const char* crystalName) {
    ItemManeger* items = ItemManegerScript.Get();
    if (!items) return;
    const auto crystal = engine::Template::Load(items->GetPreviewItemObject(items->GetItemIDfromitemName(crystalName)));
    engine::GameObject* camera = engine::Find("TapEffectObjCamera");
    if (!crystal) return;
    engine::GameObject* o = engine::Instantiate(*crystal, camera ? camera->transform() : nullptr);
    if (!o) return;
    obj = o;
    oldPreviewObj = o;
    o->transform()->SetLocalPosition({0, 0, 4});
    // Starts at zero so that the growth to 3 begins from nothing.
    o->transform()->SetLocalScale({0, 0, 0});
    seq.Append(engine::Tween::Scale(o->transform(), engine::Vector3{3, 3, 3}, 1.0f));
    seq.Join(engine::Tween::LocalRotate(o->transform(), {0, 3600, 0}, 1.5f, engine::RotateMode::FastBeyond360));
    // The shrink starts from a callback: a second scale tween made now on the same
    // transform would replace the growth.
    engine::Ref<engine::GameObject> crystalRef = o;
    // A Ref is captured rather than the raw pointer, and the callback skips the tween if it no
    // longer resolves.
    engine::Sequence::Create().InsertCallback(3.7f, [crystalRef] {
        if (engine::GameObject* c = crystalRef.Get())
            engine::Tween::Scale(c->transform(), engine::Vector3{0, 0, 0}, 0.3f);
    });
    engine::Destroy(o, kCrystalLife);
}
