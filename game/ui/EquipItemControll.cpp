/*
 * Turns the equipment IDs held by the save manager into templates, textures and built menu
 * heroines. Each getter reads an ID, from the save manager or from its caller, and passes it to
 * one bounds check that gives null for a row outside the table. The menu heroine is built from
 * such a template, or from a plain substitute when there is none. An armour change runs on top of
 * that: the old heroine is destroyed, a new one is made and handed to the hub, the hub's weapon is
 * parked, and the longer variant then stages the backdrop for the screen's orientation.
 */
#include "game/ui/EquipItemControll.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/HeroineMenuBackControll.h"
#include "game/ui/UIManeger.h"

// The registered names are plain strings, so renaming a C++ method does not rename what callers by
// name look up.
ENGINE_REGISTER(EquipItemControll) {
    r.Method("MenuBackPlayerArmorDestroyChangeOnly", &EquipItemControll::MenuBackPlayerArmorDestroyChangeOnly);
    r.Method("MenuBackPlayerArmorDestroyChange", &EquipItemControll::MenuBackPlayerArmorDestroyChange);
}

namespace {
// The menu backdrop's menu number of the armour workshop.
constexpr int kArmourWorkshopMenu = 10;
// An armour change parks the new weapon out of view until a staging poses it.
constexpr float kParkedWeaponX = 2000.0f;
}  // namespace

// Grades 0 and 1 share the level-0 circle.
const std::array<std::array<std::string, EquipItemControll::kGrades>, EquipItemControll::kWeaponKinds>
    EquipItemControll::attackEffectName{{
        {"fx_att_circle_Lv0", "fx_att_circle_Lv0", "fx_att_circle_Lv1", "fx_att_circle_Lv2", "fx_att_circle_Lv3"},
        {"darkscythe_fx_att_circle_Lv0", "darkscythe_fx_att_circle_Lv0", "darkscythe_fx_att_circle_Lv1",
         "darkscythe_fx_att_circle_Lv2", "darkscythe_fx_att_circle_Lv3"},
        {"firescythe_fx_att_circle_Lv0", "firescythe_fx_att_circle_Lv0", "firescythe_fx_att_circle_Lv1",
         "firescythe_fx_att_circle_Lv2", "firescythe_fx_att_circle_Lv3"},
    }};

// The position in this list is the armour ID, because SetMenuTemplates keeps the order and Entry
// indexes by it. Insert a new heroine at the end, or existing saves will show another one.
const std::vector<std::string>& EquipItemControll::MenuHeroinePaths() {
    static const std::vector<std::string> paths{"Prefab/Player/HeroineMenuBack0", "Prefab/Player/HeroineMenuBack1",
                                                "Prefab/Player/HeroineMenuBack2"};
    return paths;
}

// The position is the weapon ID: 0 scythe, 1 sword, 2 staff.
const std::vector<std::string>& EquipItemControll::MenuWeaponPaths() {
    static const std::vector<std::string> paths{"Prefab/Weapon/MenuWeaponScythe", "Prefab/Weapon/MenuWeaponSword",
                                                "Prefab/Weapon/MenuWeaponStaff"};
    return paths;
}

// The lists start out holding null entries, two for weapons and three for armours. Without the
// clears the loaded templates would land behind those, so weapon path 0 would answer to ID 2, and
// a second call would append everything again.
void EquipItemControll::SetMenuTemplates() {
    MenuBackArmorObject.clear();
    for (const std::string& path : MenuHeroinePaths()) MenuBackArmorObject.push_back(engine::Template::Load(path));
    MenuBackWeaponObject.clear();
    for (const std::string& path : MenuWeaponPaths()) MenuBackWeaponObject.push_back(engine::Template::Load(path));
}

void EquipItemControll::Start() {
    FindManagers();
    AttackEffectCircleLoad();
}

// The hub and UI references keep their old value when the named object is not found, while the
// save manager is looked up afresh on this object each time. A missing UI manager is not logged,
// as the armour change can do without it and then uses the landscape staging.
void EquipItemControll::FindManagers() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (engine::GameObject* ui = engine::Find("UIManeger")) uiManegerScript = ui->GetComponent<UIManeger>();
    saveManegerScript = gameObject()->GetComponent<SaveManeger>();
    if (!gameMasterScript) engine::Log::Error("EquipItemControll: no GameMaster on the object \"GameMaster\"");
    if (!saveManegerScript) engine::Log::Error("EquipItemControll: no SaveManeger beside it on \"", name(), "\"");
}

// Fills all 15 cells (3 weapons by 5 grades). A texture that does not exist leaves its cell null
// and is only counted, so one warning covers the whole table. Grades 0 and 1 name the same file,
// so one absent Lv0 texture adds two to the count.
void EquipItemControll::AttackEffectCircleLoad() {
    int missing = 0;
    for (size_t id = 0; id < kWeaponKinds; ++id)
        for (size_t grade = 0; grade < kGrades; ++grade) {
            const std::string path = engine::StrCat(kTextureFolder, attackEffectName[id][grade]);
            TextureRef& cell = attackEffectCircle[id][grade];
            cell = engine::Resources::Get().Exists(path, engine::Resources::Kind::Texture) ? engine::Texture::Load(path)
                                                                                           : nullptr;
            if (!cell) ++missing;
        }
    if (missing > 0)
        engine::Log::Warning("EquipItemControll: ", missing, " of the ", kWeaponKinds * kGrades,
                             " attack-circle textures under \"", kTextureFolder, "\" are missing");
}

// The lookup is repeated while the reference is empty, so this also works before Start has run.
// Without a save manager the answer is 0, which selects the first row instead of failing.
int EquipItemControll::NowWeaponID() {
    if (!saveManegerScript) saveManegerScript = gameObject()->GetComponent<SaveManeger>();
    return saveManegerScript ? saveManegerScript->NowWeaponIDGet() : 0;
}

int EquipItemControll::NowArmorID() {
    if (!saveManegerScript) saveManegerScript = gameObject()->GetComponent<SaveManeger>();
    return saveManegerScript ? saveManegerScript->NowArmorIDGet() : 0;
}

// Shared lookup behind the template getters. With three entries, IDs 0 to 2 pass, while 3 or -1 is
// logged and gives null. The negative test has to come before the cast to size_t. A row inside the
// range can itself be null if no template was set, and that case is not logged, so callers must
// check the result either way.
EquipItemControll::TemplateRef EquipItemControll::Entry(const std::vector<TemplateRef>& list, int id,
                                                        const char* what) {
    // The ID comes from the save: a damaged or newer save may hold one the table lacks.
    if (id < 0 || id >= static_cast<int>(list.size())) {
        engine::Log::Warning("EquipItemControll: no ", what, " for the ID ", id);
        return nullptr;
    }
    return list[static_cast<size_t>(id)];
}

EquipItemControll::TemplateRef EquipItemControll::NowmenuBackWeaponObjectGet() {
    return Entry(MenuBackWeaponObject, NowWeaponID(), "menu weapon model");
}
EquipItemControll::TemplateRef EquipItemControll::NowmenuBackArmorObjectGet() {
    return Entry(MenuBackArmorObject, NowArmorID(), "menu heroine");
}
// The Target getters take the row from the caller, so a model that is not equipped can be fetched
// without changing the save.
EquipItemControll::TemplateRef EquipItemControll::TargetBackWeaponObjectGet(int num) {
    return Entry(MenuBackWeaponObject, num, "menu weapon model");
}
EquipItemControll::TemplateRef EquipItemControll::TargetBackArmorObjectGet(int num) {
    return Entry(MenuBackArmorObject, num, "menu heroine");
}
// The play weapon list starts as two null rows, so ID 2 is out of range until a third entry is
// added.
EquipItemControll::TemplateRef EquipItemControll::NowPlayWeaponObjectGet() {
    return Entry(gamePlayerWeaponObject, NowWeaponID(), "play weapon model");
}
EquipItemControll::TemplateRef EquipItemControll::PlayerObjectGet() {
    return Entry(gamePlayerObject, NowArmorID(), "play heroine");
}

EquipItemControll::TextureRef EquipItemControll::AttackEffectCircleTextureGet() {
    // Read the ID before the grade: NowWeaponID fills an empty saveManegerScript, which the grade
    // needs. For example, weapon 1 at grade 3 gives the texture darkscythe_fx_att_circle_Lv2.
    const int id = NowWeaponID();
    const int grade = saveManegerScript ? saveManegerScript->NowWeaponItemGradeGet() : 0;
    if (id < 0 || id >= kWeaponKinds || grade < 0 || grade >= kGrades) {
        engine::Log::Warning("EquipItemControll: no attack circle for weapon ", id, " of grade ", grade);
        return nullptr;
    }
    return attackEffectCircle[static_cast<size_t>(id)][static_cast<size_t>(grade)];
}

// Makes a new heroine on every call and never returns the null template to its callers. Removing
// an earlier heroine is left to whoever asks for the new one.
engine::GameObject* EquipItemControll::MenuHeroineMake() {
    if (TemplateRef t = NowmenuBackArmorObjectGet()) return engine::Instantiate(*t);
    // No menu model for this armour: a plain heroine keeps the menus and the start-up going.
    engine::GameObject* stand = world().CreateGameObject("MenuBackHeroine(Clone)");
    // The hand is a child of the stand, so it is destroyed with her. It is assigned to the
    // component directly because this heroine has no template to supply a path to it.
    engine::GameObject* hand = world().CreateGameObject("WeaponRightHands", stand->transform());
    auto* control = stand->AddComponent<HeroineMenuBackControll>();
    control->WeaponRightHandsObj = hand;
    return stand;
}

// Looks the save manager up again even if the reference is already filled, so the start-up can
// call this before Start.
engine::GameObject* EquipItemControll::NowMenuBackArmorInit() {
    saveManegerScript = gameObject()->GetComponent<SaveManeger>();
    return MenuHeroineMake();
}

// Builds the same heroine for the current armour but does not hand her to the hub, so the menu
// backdrop's own heroine stays in place.
engine::GameObject* EquipItemControll::ItemGearMannequin() { return MenuHeroineMake(); }

void EquipItemControll::MenuBackPlayerArmorDestroyChangeOnly() {
    if (!gameMasterScript) FindManagers();
    GameMaster* hub = gameMasterScript.Get();
    // Without a hub there is nobody to hand a new heroine to, so nothing is destroyed or made.
    if (!hub) return;
    // The weapon and the gear are her children and go with her.
    if (engine::GameObject* old = hub->HeroineMenuBackObj.Get()) engine::Destroy(old);
    hub->MenuBackHeroineTake(MenuHeroineMake());
    // Fetched from the hub only after the new heroine was handed over, so that a weapon registered
    // during that call is the one moved. Only x changes: a weapon at (1, 2, 3) goes to (2000, 2,
    // 3).
    if (engine::GameObject* weapon = hub->HeroineMenuBackSytheObj.Get()) {
        engine::Vector3 p = weapon->transform()->Position();
        p.x = kParkedWeaponX;
        weapon->transform()->SetPosition(p);
    }
}

// The staging comes last because the rebuild leaves the weapon parked. The hub is tested again
// here since the rebuild returns early, without a result, when there is none.
void EquipItemControll::MenuBackPlayerArmorDestroyChange() {
    MenuBackPlayerArmorDestroyChangeOnly();
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    const UIManeger* ui = uiManegerScript.Get();
    if (ui && ui->screenModeFlag) hub->MenuBackHeroineVertical(kArmourWorkshopMenu);
    else hub->MenuBackHeroineHorizon(kArmourWorkshopMenu);
}
