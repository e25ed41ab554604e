#pragma once
// One crystal item of the regeneration screen: its name, the count held and the
// count the work weapon's grade needs.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameMaster;
class ItemManeger;
class SaveManeger;
class TranslattionManeger;

class WorkshopSynthesisWeaponRegenerationItem : public engine::Component {
public:
    int itemID = 0;
    std::string RegenerationItemNameText, RegenerationItemCountText, WCrystalItemNeedCountText,
        RegenerationItemImage;  // template paths
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;

    void Start() override;
    void Update() override;
    void SetMessage();
};
