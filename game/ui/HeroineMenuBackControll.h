#pragma once
// The component on every menu heroine template: puts the current weapon's menu
// model in her right hand (handing it to the hub), swaps it for another keeping
// its pose, and dresses her in the equipped gear, or in the gear the item menu
// previews. The gear objects are kept as weak references: one destroyed
// elsewhere reads empty and is never touched.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class EquipItemControll;
class GameMaster;
class SaveManeger;

class HeroineMenuBackControll : public engine::Component {
public:
    static constexpr int kGearSlots = 4;  // 0 head, 1 back, 2 waist, 3 face
    static constexpr int kBackSlot = 1;
    static constexpr int kWaistSlot = 2;
    static constexpr const char* kGearTemplateFolder = "Prefab/GearItemPrefab/";

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<EquipItemControll> equipItemControllScript;
    engine::Ref<engine::GameObject> WeaponRightHandsObj;
    engine::Vector3 newVector3Work{0, 0, 0};
    engine::Vector3 positionWork{0, 0, 0};
    engine::Vector3 rotationWork{0, 0, 0};
    engine::Ref<engine::GameObject> useMenuWeapon;
    std::array<int, kGearSlots> gearEquipNumberItemMenu{};
    engine::Ref<engine::GameObject> headGearObject;
    engine::Ref<engine::GameObject> backGearObject;
    engine::Ref<engine::GameObject> waistGearObject;
    engine::Ref<engine::GameObject> faceGearObject;
    // Where the template names the right-hand attach point (a path from this object).
    std::string weaponRightHandsPath;

    void MenuBackPlayerWeaponObjectSetting();
    void MenuBackPlayerWeaponDestroyChange();
    void GearEquipItemChange();
    void GearItemEqipInit();
    void GearEquipItemChangeItemMenu(int itemID, int subcategory);
    void GearItemEqipInitSet();
    engine::GameObject* GearItemObjectSet(int itemID);
    engine::Transform* FindDeep(const std::string& name, bool includeInactive);
    engine::Routine UVEffectStartCheck();

    // The gear object of slot 0..3 (null for an empty slot or another number).
    engine::GameObject* GearObject(int slot) const;

private:
    void FindManagers();
    engine::Transform* Hand();
    engine::GameObject* MenuWeaponMake();
    void GearDestroy();
    engine::Ref<engine::GameObject>* GearSlot(int slot);
};
