#include "game/ui/EquipItemControll.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/HeroineMenuBackControll.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(EquipItemControll) {}

const std::array<std::array<std::string, 5>, 3> EquipItemControll::attackEffectName{{
    {"fx_att_circle_Lv0", "fx_att_circle_Lv0", "fx_att_circle_Lv1", "fx_att_circle_Lv2", "fx_att_circle_Lv3"},
    {"darkscythe_fx_att_circle_Lv0", "darkscythe_fx_att_circle_Lv0", "darkscythe_fx_att_circle_Lv1",
     "darkscythe_fx_att_circle_Lv2", "darkscythe_fx_att_circle_Lv3"},
    {"firescythe_fx_att_circle_Lv0", "firescythe_fx_att_circle_Lv0", "firescythe_fx_att_circle_Lv1",
     "firescythe_fx_att_circle_Lv2", "firescythe_fx_att_circle_Lv3"},
}};

void EquipItemControll::Start() { FindManagers(); }

void EquipItemControll::FindManagers() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (engine::GameObject* ui = engine::Find("UIManeger")) uiManegerScript = ui->GetComponent<UIManeger>();
    saveManegerScript = gameObject()->GetComponent<SaveManeger>();
    if (!gameMasterScript) engine::Log::Error("EquipItemControll: no GameMaster on the object \"GameMaster\"");
    if (!saveManegerScript) engine::Log::Error("EquipItemControll: no SaveManeger beside it on \"", name(), "\"");
}

int EquipItemControll::NowWeaponID() {
    SaveManeger* s = saveManegerScript.Get();
    if (!s || s->weaponEquipNumber < 0 || s->weaponEquipNumber >= static_cast<int>(s->weaponEquipList.size())) return 0;
    return s->weaponEquipList[s->weaponEquipNumber].ID;
}

int EquipItemControll::NowArmorID() {
    SaveManeger* s = saveManegerScript.Get();
    if (!s || s->armorEquipNumber < 0 || s->armorEquipNumber >= static_cast<int>(s->armorEquipList.size())) return 0;
    return s->armorEquipList[s->armorEquipNumber].ID;
}

EquipItemControll::TemplateRef EquipItemControll::Entry(const std::vector<TemplateRef>& list, int id,
                                                        const char* what) {
    if (id < 0 || id >= static_cast<int>(list.size())) {
        engine::Log::Warning("EquipItemControll: no ", what, " for the ID ", id);
        return nullptr;
    }
    return list[id];
}

EquipItemControll::TemplateRef EquipItemControll::NowmenuBackWeaponObjectGet() {
    return Entry(MenuBackWeaponObject, NowWeaponID(), "menu weapon model");
}
EquipItemControll::TemplateRef EquipItemControll::NowmenuBackArmorObjectGet() {
    return Entry(MenuBackArmorObject, NowArmorID(), "menu heroine");
}
EquipItemControll::TemplateRef EquipItemControll::TargetBackWeaponObjectGet(int num) {
    return Entry(MenuBackWeaponObject, num, "menu weapon model");
}
EquipItemControll::TemplateRef EquipItemControll::TargetBackArmorObjectGet(int num) {
    return Entry(MenuBackArmorObject, num, "menu heroine");
}
EquipItemControll::TemplateRef EquipItemControll::NowPlayWeaponObjectGet() {
    return Entry(gamePlayerWeaponObject, NowWeaponID(), "play weapon model");
}
EquipItemControll::TemplateRef EquipItemControll::PlayerObjectGet() {
    return Entry(gamePlayerObject, NowArmorID(), "play heroine");
}

engine::GameObject* EquipItemControll::NowMenuBackArmorInit() {
    saveManegerScript = gameObject()->GetComponent<SaveManeger>();
    if (TemplateRef t = NowmenuBackArmorObjectGet()) return engine::Instantiate(*t);
    // No menu model in the scene: a plain heroine keeps the menus and the start-up going.
    engine::GameObject* stand = world().CreateGameObject("MenuBackHeroine(Clone)");
    engine::GameObject* hand = world().CreateGameObject("WeaponRightHands", stand->transform());
    auto* control = stand->AddComponent<HeroineMenuBackControll>();
    control->WeaponRightHandsObj = hand;
    return stand;
}
