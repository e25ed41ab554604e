#pragma once
// The regeneration screen's weapon board: name, level and limit of the work
// entry, with buttons that step to the previous or next weapon.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AudioManeger;
class GameMaster;
class HeroineMenuBackControll;
class LevelManeger;
class SaveManeger;
class UIManeger;
namespace engine {
class Text;
}

class WorkshopSynthesisWeaponRegenerationTargetWeapon : public engine::Component {
public:
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<HeroineMenuBackControll> heroineMenuBackControll;
    std::string weaponNameTxt, weaponLevelNumTxt, weaponLimitLevelNumTxt, weaponAddStatusTxt;  // template paths
    engine::Vector3 workV3{0, 0, 0};
    int oldWeaponID = 0;

    void Start() override;
    void UseWeaponPreviewPush();
    void UseWeaponNextPush();
    void TargetWeaponInfoSet();

private:
    void Stepped();
};
