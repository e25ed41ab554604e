#pragma once
// Shows its menu part for selections of one category (or of gear), fading in
// and out as the selection changes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/menus/items/ItemMenuCommon.h"

class GameMaster;

class ItemMenuCategoryCheck : public engine::Component {
public:
    int checkMainCategory = 0;
    bool subCategoryCheck = false;
    int checkSubCategory = 0;
    bool gearCategoryCheck = false;
    bool equippedCheck = false;
    int oldItemID = -1;  // the selection when the part was made
    engine::Ref<GameMaster> gameMasterScript;
    ItemMenuCommon::Fader fader;

    void Start() override;
    void Update() override;
};
