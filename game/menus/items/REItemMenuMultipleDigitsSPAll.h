#pragma once
// The SP board of the equipment level-up menu: the SP the chosen weapon or
// armour needs for its next level and to its limit, the wallet, and the four
// level buttons. Its maximum and minimum run as paced repeats that pause a
// few times while the level climbs or falls.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/menus/items/EquipLevelSteps.h"
#include "game/menus/items/PartPaths.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class AudioManeger;
class BlackBoard;
class GameMaster;
class LevelManeger;
class MultipleDigits;
class SaveManeger;
class TranslattionManeger;
class UIManeger;

class REItemMenuMultipleDigitsSPAll : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<TranslattionManeger> translattionManegerScript;
    // [0] SP to the limit level, [1] SP for the next level, [2] the wallet.
    std::array<engine::Ref<MultipleDigits>, 3> MultipleDigitsDisplay;
    engine::Ref<engine::Text> limitLevelText;
    engine::Ref<engine::Text> nextLevelText;
    // [0] maximum, [1] up, [2] down, [3] minimum.
    std::array<engine::Ref<engine::Button>, 4> buttonList;
    int equipNumber = 0;
    int64_t nowSelectLevel = 0;
    int64_t nowSelectLimitLevel = 0;
    int64_t nowSelectSP = 0;
    int64_t workLong1 = 0;
    std::string strWork;
    std::string builder;
    int64_t work1 = 0;
    int64_t work2 = 0;
    int64_t work3 = 0;
    engine::Vector3 workV3{0, 0, 0};
    bool pushFlag = true;
    int64_t plusOneNeedSP = 0;
    int64_t maxNeedSP = 0;

    PartPaths parts;  // where the template names its parts

    void Start() override;

    void REItemMenuMultipleDigitsSPAllBack();
    void ButtonAddlistnerSet();
    void EquipLevelMaximumUpPush();
    void EquipLevelUpPush();
    void EquipLevelDownPush();
    void EquipLevelMinimumDownPush();
    void WeaponLevelMaximumUpPush();
    void ArmorLevelMaximumUpPush();
    void WeaponLevelUpPush();
    void ArmorLevelUpPush();
    void WeaponLevelDownPush();
    void ArmorLevelDownPush();
    void WeaponLevelMinimumDownPush();
    void ArmorLevelMinimumDownPush();
    void StatusInit();
    void NowNeedSPSet();
    void Weapon1LvDown();
    void Armor1LvDown();
    engine::Routine WLvUp();
    engine::Routine AMLvUp();
    engine::Routine WLvDown();
    engine::Routine AMLvDown();

private:
    bool Weapon() const;
    // `refresh`: the working level follows the change (only the single raise asks for it).
    EquipLevelSteps Steps(bool weapon, bool refresh = false) const;
    void LevelUp(bool weapon);
    void LevelDown(bool weapon);
    void RefundPart(bool weapon);
    void StartRepeat(bool up);
    engine::Routine ToMaximum(bool weapon);
    engine::Routine ToMinimum(bool weapon);
    void ResolveParts();
};
