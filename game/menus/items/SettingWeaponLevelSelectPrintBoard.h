#pragma once
// A plain level board on the level manager alone: the equipped weapon's
// working level raised for SP up to the level cap and lowered for SP back.
// It changes only the working level and counts no achievement; the armour
// board derives from it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/menus/items/PartPaths.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AudioManeger;
class GameMaster;
class LevelManeger;
class UIManeger;

class SettingWeaponLevelSelectPrintBoard : public engine::Component {
public:
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<engine::Text> weaponLevelNumTxt;
    engine::Ref<engine::GameObject> SPshortMessageObj;  // not used
    int64_t work1 = 0;
    int64_t work2 = 0;
    int64_t work3 = 0;
    engine::Vector3 workV3{0, 0, 0};

    PartPaths parts;  // the level text

    void Start() override;
    void WeaponLevelUpPush();
    void WeaponLevelDownPush();

protected:
    bool weapon_ = true;
    int64_t* Working();
    void LevelText();
};
