/*
 * Equips a menu heroine with a weapon model and up to four pieces of gear, chosen by the save
 * manager's equipped entries. UVEffectStartCheck waits until the save is ready, then makes the
 * first weapon, reports it to the hub and dresses her. Later weapon swaps go through
 * MenuBackPlayerWeaponDestroyChange, which reuses the old pose. Gear passes through
 * gearEquipNumberItemMenu, a working copy of the equipped items, so that a preview can alter it
 * without touching the save.
 */
#include "game/ui/HeroineMenuBackControll.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/ObjectPath.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/EquipItemControll.h"

ENGINE_REGISTER(HeroineMenuBackControll) {
    // The registered field fills the path string, not the object reference of the same name; Hand
    // resolves one into the other.
    r.Field("WeaponRightHandsObj", &HeroineMenuBackControll::weaponRightHandsPath);
    r.Method("MenuBackPlayerWeaponObjectSetting", &HeroineMenuBackControll::MenuBackPlayerWeaponObjectSetting);
    r.Method("MenuBackPlayerWeaponDestroyChange", &HeroineMenuBackControll::MenuBackPlayerWeaponDestroyChange);
    r.Method("GearEquipItemChange", &HeroineMenuBackControll::GearEquipItemChange);
    r.Method("GearItemEqipInit", &HeroineMenuBackControll::GearItemEqipInit);
    r.Method("GearItemEqipInitSet", &HeroineMenuBackControll::GearItemEqipInitSet);
    r.Method("UVEffectStartCheck", &HeroineMenuBackControll::UVEffectStartCheck);
}

namespace {
// The first pose of the weapon in her hand; every staging sets its own.
const engine::Vector3 kHandPosition{-0.052f, -0.035f, -0.03399f};
const engine::Vector3 kHandRotation{55.3476f, 102.6633f, -93.1132f};
}  // namespace

// Overwrites all three references, so one whose object has gone becomes null here instead of
// keeping an old value. The registry and the save manager sit on the same object.
void HeroineMenuBackControll::FindManagers() {
    engine::GameObject* save = engine::Find("SaveManeger");
    engine::GameObject* hub = engine::Find("GameMaster");
    equipItemControllScript = save ? save->GetComponent<EquipItemControll>() : nullptr;
    saveManegerScript = save ? save->GetComponent<SaveManeger>() : nullptr;
    gameMasterScript = hub ? hub->GetComponent<GameMaster>() : nullptr;
}

// Falls back to the heroine's own transform, so callers get a parent for the weapon even when no
// hand is found.
engine::Transform* HeroineMenuBackControll::Hand() {
    engine::ObjectPath::Lazy(this, WeaponRightHandsObj, weaponRightHandsPath);
    if (engine::GameObject* hand = WeaponRightHandsObj.Get()) return hand->transform();
    return transform();
}

engine::GameObject* HeroineMenuBackControll::MenuWeaponMake() {
    engine::GameObject* weapon = nullptr;
    if (EquipItemControll* registry = equipItemControllScript.Get())
        if (auto t = registry->NowmenuBackWeaponObjectGet()) weapon = engine::Instantiate(*t);
    // An empty object stands in for a missing model, so callers can pose the weapon and hand it to
    // the hub without a null check.
    if (!weapon) weapon = world().CreateGameObject("MenuBackWeapon(Clone)");
    return weapon;
}

// For the first weapon only: it does not remove an earlier one, which is the job of
// MenuBackPlayerWeaponDestroyChange. Without a hub it stops before making anything, so she gets
// neither weapon nor gear.
void HeroineMenuBackControll::MenuBackPlayerWeaponObjectSetting() {
    FindManagers();
    if (!gameMasterScript) {
        engine::Log::Error("HeroineMenuBackControll: no GameMaster on the object \"GameMaster\"");
        return;
    }
    engine::GameObject* weapon = MenuWeaponMake();
    useMenuWeapon = weapon;
    weapon->transform()->SetParent(Hand(), true);
    // The pose is relative to the hand, so it is set after the parenting.
    weapon->transform()->SetLocalPosition(kHandPosition);
    weapon->transform()->SetLocalRotation(engine::math::Euler(kHandRotation));
    // The hub's reference is what lets an armour change move this weapon later.
    gameMasterScript->HeroineMenuBackSytheObj = weapon;
    GearEquipItemChange();
}

// If there is no old weapon, the pose saved by the last swap is used again, or zero position and
// rotation if there was none.
void HeroineMenuBackControll::MenuBackPlayerWeaponDestroyChange() {
    if (!gameMasterScript || !equipItemControllScript) FindManagers();
    // The new weapon takes the old one's pose, the hidden one of some stagings included.
    if (engine::GameObject* old = useMenuWeapon.Get()) {
        // The pose must be read before the old weapon is destroyed.
        positionWork = old->transform()->LocalPosition();
        rotationWork = old->transform()->LocalEulerAngles();
        engine::Destroy(old);
    }
    engine::GameObject* weapon = MenuWeaponMake();
    useMenuWeapon = weapon;
    weapon->transform()->SetParent(Hand(), true);
    weapon->transform()->SetLocalPosition(positionWork);
    weapon->transform()->SetLocalRotation(engine::math::Euler(rotationWork));
    // The hub still refers to the destroyed weapon until this line replaces it.
    if (GameMaster* hub = gameMasterScript.Get()) hub->HeroineMenuBackSytheObj = weapon;
}

// --- Gear ------------------------------------------------------------------------------------------------

engine::Ref<engine::GameObject>* HeroineMenuBackControll::GearSlot(int slot) {
    // Slots 0 to 3 must match kGearSlots: the loops use the returned pointer without a null check,
    // so raising the constant needs a new case here and in GearObject.
    switch (slot) {
        case 0: return &headGearObject;
        case 1: return &backGearObject;
        case 2: return &waistGearObject;
        case 3: return &faceGearObject;
        default: return nullptr;
    }
}

engine::GameObject* HeroineMenuBackControll::GearObject(int slot) const {
    switch (slot) {
        case 0: return headGearObject.Get();
        case 1: return backGearObject.Get();
        case 2: return waistGearObject.Get();
        case 3: return faceGearObject.Get();
        default: return nullptr;
    }
}

void HeroineMenuBackControll::GearDestroy() {
    for (int slot = 0; slot < kGearSlots; ++slot)
        if (engine::GameObject* gear = GearSlot(slot)->Get()) engine::Destroy(gear);
}

// The old gear has to go first, because dressing skips empty slots and would leave an item on her
// that is no longer equipped.
void HeroineMenuBackControll::GearEquipItemChange() {
    GearDestroy();
    GearItemEqipInit();
}

void HeroineMenuBackControll::GearItemEqipInit() {
    FindManagers();
    // -1 marks an empty slot. Without a save manager all four stay that way and no gear is made.
    gearEquipNumberItemMenu.fill(-1);
    if (const SaveManeger* save = saveManegerScript.Get())
        for (size_t slot = 0; slot < gearEquipNumberItemMenu.size() && slot < save->gearEquipNumber.size(); ++slot)
            gearEquipNumberItemMenu[slot] = save->gearEquipNumber[slot];
    GearItemEqipInitSet();
}

// Dresses her in the equipped gear with one slot replaced by the previewed item. With {5, 7, -1,
// -1} equipped, previewing item 9 for the waist gives {5, -1, 9, -1}: the back item 7 is dropped.
// The save's own list is only read.
void HeroineMenuBackControll::GearEquipItemChangeItemMenu(int itemID, int subcategory) {
    GearDestroy();
    FindManagers();
    gearEquipNumberItemMenu.fill(-1);
    if (const SaveManeger* save = saveManegerScript.Get())
        for (size_t slot = 0; slot < gearEquipNumberItemMenu.size() && slot < save->gearEquipNumber.size(); ++slot)
            gearEquipNumberItemMenu[slot] = save->gearEquipNumber[slot];
    // A back item and a waist item are never previewed together.
    if (subcategory == kWaistSlot) gearEquipNumberItemMenu[kBackSlot] = -1;
    if (subcategory == kBackSlot) gearEquipNumberItemMenu[kWaistSlot] = -1;
    // An unknown slot is logged, and she is then dressed in the equipped gear alone.
    if (subcategory >= 0 && subcategory < kGearSlots)
        gearEquipNumberItemMenu[static_cast<size_t>(subcategory)] = itemID;
    else engine::Log::Warning("HeroineMenuBackControll: no gear slot ", subcategory, " to preview item ", itemID);
    GearItemEqipInitSet();
}

// Makes an object for each slot with an item number of 0 or more. It destroys nothing and simply
// overwrites the slot's reference, so a caller that changes her gear runs GearDestroy first.
void HeroineMenuBackControll::GearItemEqipInitSet() {
    FindManagers();
    for (int slot = 0; slot < kGearSlots; ++slot) {
        const int item = gearEquipNumberItemMenu[static_cast<size_t>(slot)];
        if (item < 0) continue;  // the slot keeps whatever it held
        *GearSlot(slot) = GearItemObjectSet(item);
    }
}

// Builds one gear item and returns null at the first thing that is missing, which leaves the slot
// empty. Name, parent and pose are all looked up by armour and item together, so the same item can
// sit differently on each armour.
engine::GameObject* HeroineMenuBackControll::GearItemObjectSet(int itemID) {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return nullptr;
    const int armour = save->armorEquipNumber;
    const std::string objectName = save->equipGearItemInitDataObjectNameGet(armour, itemID);
    if (objectName.empty()) return nullptr;  // the gear table has no row (logged by the table)
    const std::string path = engine::StrCat(kGearTemplateFolder, objectName);
    if (!engine::Resources::Get().Exists(path, engine::Resources::Kind::Template)) {
        engine::Log::Warning("HeroineMenuBackControll: no gear template \"", path, "\" for item ", itemID);
        return nullptr;
    }
    engine::GameObject* gear = engine::Instantiate(path);
    if (!gear) return nullptr;
    // Without the parent the entry names, the gear stands at the top of the scene.
    if (engine::Transform* parent = FindDeep(save->equipGearItemInitDataParentObjectNameGet(armour, itemID), false))
        gear->transform()->SetParent(parent, true);
    // The table's pose is local, so it is applied after the parent is set. Applied earlier, it
    // would be measured from the wrong origin.
    gear->transform()->SetLocalPosition(save->equipGearItemInitDataPositionV3Get(armour, itemID));
    gear->transform()->SetLocalRotation(engine::math::Euler(save->equipGearItemInitDataRotationV3Get(armour, itemID)));
    gear->transform()->SetLocalScale(save->equipGearItemInitDataScaleV3Get(armour, itemID));
    return gear;
}

// An empty name gives null rather than a search. Her own object is compared first, so a gear entry
// can name the heroine herself as the parent.
engine::Transform* HeroineMenuBackControll::FindDeep(const std::string& name, bool includeInactive) {
    if (name.empty()) return nullptr;
    if (gameObject()->name() == name) return transform();
    return transform()->Find(name, includeInactive);
}

engine::Routine HeroineMenuBackControll::UVEffectStartCheck() {
    for (;;) {
        // Looked up again each frame while empty, so the save manager may appear after this
        // routine has started.
        if (!saveManegerScript) FindManagers();
        if (saveManegerScript && saveManegerScript->saveFileInitOK) break;
        // Gives up the frame between checks; without it the loop would never let the save finish
        // loading. A save that is already ready skips the wait.
        co_await engine::NextFrame();
    }
    MenuBackPlayerWeaponObjectSetting();
}
