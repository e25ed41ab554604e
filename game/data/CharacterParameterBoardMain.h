#pragma once
// The character parameter board of the menus: base level, SP wallet, attack and
// maximum HP with the equipped pieces, refreshed every frame, and two buttons
// that step the base level between 1 and 200.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class LevelManeger;
class SaveManeger;

class CharacterParameterBoardMain : public engine::Component {
public:
    static constexpr int64_t kButtonLevelMax = 200;

    engine::Ref<engine::GameObject> mainLevelNumTxt;
    engine::Ref<engine::GameObject> nowHaveSPNumTxt;
    engine::Ref<engine::GameObject> nowAttackPowerTxt;
    engine::Ref<engine::GameObject> nowHPTxt;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    // Layout fields of the same names: the descendants that carry the four texts.
    std::string mainLevelNumTxtName;
    std::string nowHaveSPNumTxtName;
    std::string nowAttackPowerTxtName;
    std::string nowHPTxtName;

    void Start() override;
    void Update() override;

    // Base level + 1 while it is 199 or less; - 1 while it is 2 or more. The EXP pool stays.
    void MainLevelUp();
    void MainLevelDown();

private:
    void ShowLevelAndSP(LevelManeger& levels);
};
