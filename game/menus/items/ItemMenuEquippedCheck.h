#pragma once
// Shows its menu part while the selected icon carries the equipped mark.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/menus/items/ItemMenuCommon.h"

class GameMaster;

class ItemMenuEquippedCheck : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    ItemMenuCommon::Fader fader;

    void Update() override;
};
