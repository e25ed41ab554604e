#pragma once
// Keeps the crystal board of a regeneration screen on the work entry's need and
// the stock, and tells the UI manager whether the crystals suffice.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class GameMaster;
class ItemManeger;
class SaveManeger;
class UIManeger;

class WorkshopSynthesisWeaponRegenerationNeedCrystalItemAutoWindow : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    int oldTargetWeaponPreviewNumberNow = 0;
    std::string UseCrystalPointResultBoardPath;  // template ("" = own object)
    engine::Ref<engine::GameObject> UseCrystalPointResultBoardObj;
    bool WeaponArmorFlag = false;  // true on the armour screen
    engine::Ref<engine::GameObject> obj;
    bool updateFlag = false;
    int itemGrade = 0;
    int crystalNo = 0;
    int baseID = 0;

    void Start() override;
    void Update() override;
    void CrystalBoardAllInit();
    engine::Routine WindowStart();

private:
    int WorkIndex() const;
};
