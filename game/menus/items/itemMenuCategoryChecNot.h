#pragma once
// The opposite filter of ItemMenuCategoryCheck: hides its menu part for
// selections of one category and for gear, shows it for the others.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/menus/items/ItemMenuCommon.h"

class GameMaster;

class itemMenuCategoryChecNot : public engine::Component {
public:
    int checkMainCategory = 0;
    bool subCategoryCheck = false;
    int checkSubCategory = 0;
    bool gearCategoryCheck = false;
    int oldItemID = -1;
    engine::Ref<GameMaster> gameMasterScript;
    ItemMenuCommon::Fader fader;

    void Start() override;
    void Update() override;
};
