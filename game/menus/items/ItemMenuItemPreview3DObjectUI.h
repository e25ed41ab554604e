#pragma once
// The item menu's 3D preview: items as their preview templates, gear worn by a
// copy of the heroine in the equipped armour (the gear mannequin), which turns to
// show the gear's side and stands at the gear's height.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/menus/items/ItemPreview3DObjectUI.h"

class ItemMenuItemPreview3DObjectUI : public ItemPreview3DObjectUI {
public:
    static constexpr float kTweenTime = 0.3f;
    static constexpr float kPortraitRaise = 0.5f;
    static constexpr float kTurnPause = 5;

    engine::Ref<engine::GameObject> ItemGearMannequinRootbj;
    engine::Ref<engine::GameObject> ItemGearMannequinObj;
    std::array<float, 4> ItemGearMannequinPos{-4.16f, -3.26f, -3.1f, -3.9f};
    std::array<float, 4> ItemGearMannequinRotation{0, 180, 180, 0};
    int nowArmorID = 0;
    std::string mannequinRootPath;

    void Start() override;

protected:
    void SameItem(GameMaster& hub) override;
    void NewItem(GameMaster& hub, int id) override;

private:
    void MannequinMake(GameMaster& hub);
    float MannequinHeight(GameMaster& hub, int sub) const;
};
