#pragma once
// The level board of the weapon workshop: the equipped weapon's working level
// and limit, raised for SP and lowered for SP back one level a press, and kept
// in step with the selector beside it by watching the equipped entry's level.
// The armour workshop's board derives from it.
#include <cstdint>
#include <string>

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
class SaveManeger;
class TranslattionManeger;
class UIManeger;

class WorkShopWeaponLevelSelectPrintBoard : public engine::Component {
public:
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<TranslattionManeger> translattionManegerScript;
    engine::Ref<engine::Text> weaponLevelNumTxt;
    engine::Ref<engine::Text> weaponLimitLevelNumTxt;
    int oldLevel = 0;
    bool updateFlag = false;
    int64_t work1 = 0;
    int64_t work2 = 0;
    int64_t work3 = 0;
    engine::Vector3 workV3{0, 0, 0};
    std::string builder;

    PartPaths parts;  // where the template names its two texts

    void Start() override;
    void Update() override;

    void WeaponLevelUpPush();
    void WeaponLevelDownPush();
    void WeaponLevelParameterInit();

protected:
    bool weapon_ = true;
    engine::Ref<engine::Text>& LevelTxt() { return weaponLevelNumTxt; }
    engine::Ref<engine::Text>& LimitTxt() { return weaponLimitLevelNumTxt; }
    // The working level and limit of the equipped piece, and their store.
    int64_t& Working();
    int64_t WorkingLimit();
    int64_t StoredLevel();
    void Store(int64_t level);
    void LevelText();
    void LimitText(int64_t limit);
};
