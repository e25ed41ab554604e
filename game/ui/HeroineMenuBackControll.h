#pragma once
// The component on every menu heroine template: puts the current weapon's menu
// model in her right hand and hands it to the hub (a plain weapon when the scene
// sets no menu weapon model).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class EquipItemControll;
class GameMaster;
class SaveManeger;

class HeroineMenuBackControll : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<EquipItemControll> equipItemControllScript;
    engine::Ref<engine::GameObject> WeaponRightHandsObj;
    engine::Vector3 newVector3Work{0, 0, 0};
    engine::Vector3 positionWork{0, 0, 0};
    engine::Vector3 rotationWork{0, 0, 0};
    engine::Ref<engine::GameObject> useMenuWeapon;
    std::array<int, 4> gearEquipNumberItemMenu{};
    engine::Ref<engine::GameObject> headGearObject;
    engine::Ref<engine::GameObject> backGearObject;
    engine::Ref<engine::GameObject> waistGearObject;
    engine::Ref<engine::GameObject> faceGearObject;

    void MenuBackPlayerWeaponObjectSetting();
};
