#pragma once
// The item menu's equipment board: name, level and limit level of the weapon or
// armour entry selected in the weapon or armour tag, with the attack power or
// maximum HP the heroine would have with it.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Text;
}
class GameMaster;
class MultipleDigits;

class ItemMenuInformarionEquipmentBoard : public engine::Component {
public:
    engine::Ref<engine::Text> ItemMenuInformarionEquipmentNameText;
    engine::Ref<engine::Text> ItemMenuInformarionEquipmentLevelText;
    engine::Ref<engine::Text> ItemMenuInformarionEquipmentMAxLevelText;
    engine::Ref<engine::GameObject> AtkPowMultidigitObj;
    engine::Ref<engine::GameObject> HealthMultidigitObj;
    int oldPreviweNum = 0;
    int oldTagNum = 0;
    int64_t oldLevel = 0;
    bool updateFlag = false;
    bool discardFlag = false;
    int itemID = 0;
    engine::Ref<GameMaster> gameMasterScript;

    std::string namePath, levelPath, maxLevelPath, atkPath, healthPath;

    void Start() override;
    void Update() override;
    void BoardFill();

private:
    engine::Routine WaitForSelection();
    int64_t SelectedLevel() const;
    MultipleDigits* Digits(engine::GameObject* o) const;
    void WidgetAlpha(engine::GameObject* o, float alpha) const;
};
