#pragma once
// Equipment options, on the object "SaveManeger": the option sheet, the drawing
// of new option codes and levels, the option value table of the equipped
// pieces with the battle checks built on it, and the five-line activation
// board of the battle HUD.
//
// Codes outside the sheet or the 33-entry table read as "no option" (value 0,
// empty name), so a damaged save line never indexes past a table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/EquipOptionCode.h"

namespace engine {
class Text;
}
class AudioManeger;
class EffectManeger;
class GameMaster;
class ItemManeger;
class LevelManeger;
class SaveManeger;
class TranslattionManeger;
class UIManeger;

class EquipOptionManeger : public engine::Component {
public:
    static constexpr const char* kOptionSheetPath = "Text/HeroineItemDataSheet - EquipItemOptionDataAll";
    static constexpr int kOptionCodeCount = EquipOptionCode::kCount;  // 33
    // ID, Overlay, Name, Lv1, Lv2, Lv3, Description, LvDescription, category.
    static constexpr std::size_t kOptionSheetColumns = 9;
    static constexpr int kFirstDrawnCode = 2;  // codes 0 and 1 are never drawn
    static constexpr int kGradeCount = 5;
    static constexpr int kLevelCount = 3;

    using equipOption = EquipOptionCode::equipOption;
    using enum EquipOptionCode::equipOption;

    static constexpr int kBoardLines = 5;
    static constexpr const char* kBoardObjectName = "EquipOptionInformationBoard";

    struct EquipItemOptionData {
        int ID = 0;
        std::string Overlay;
        std::string Name;
        float Lv1Value = 0;
        float Lv2Value = 0;
        float Lv3Value = 0;
        std::string Description;
        std::string ParameterLvDescription;
        float effectCategory = 0;
    };

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<EffectManeger> effectManegerScript;
    engine::Ref<engine::GameObject> EquipOptionInformationBoardObj;  // not used
    engine::Ref<engine::GameObject> parameterCanvasObj;              // not used
    engine::Ref<engine::GameObject> EquipOptionInformationBoardObjInstance;
    engine::Ref<engine::Text> EquipOptionInformationBoardTxt;
    std::array<std::string, kBoardLines> EquipOptionActivateMenu;
    int activateMenuIndex = 0;   // the slot the next line takes: also the oldest line
    float activateMenuTime = 5;  // seconds until the next removal
    std::string activateMenuAllText;
    engine::Vector3 workV3zero{0, 0, 0};
    engine::Vector3 workV3one{1.94f, 1.94f, 1.94f};
    std::string txt;
    int playerAtkEffect = 0;
    int playerDefEffect = 0;
    std::array<float, kOptionCodeCount> optionValue{};
    std::array<int, 3> optionID{};
    std::array<int, 3> optionLevel{};
    std::vector<EquipItemOptionData> equipItemOptionDataAll;
    // Row = item grade, columns = chance of option level 0, 1, 2.
    std::array<std::array<float, kLevelCount>, kGradeCount> GetOptionLevelRandomTable{{
        {0.9f, 0.1f, 0.0f},
        {0.8f, 0.2f, 0.0f},
        {0.6f, 0.3f, 0.1f},
        {0.4f, 0.4f, 0.2f},
        {0.1f, 0.5f, 0.4f},
    }};
    bool EquipItemOptuonDataInitFlag = false;
    bool startFlag = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Reads the option sheet; a missing sheet leaves no rows but still raises the
    // flag, so the save manager never waits for ever.
    void EquipItemOptuonDataInit();
    void EquipItemOptionDataRead(const std::string& path, const std::string& text);
    // A uniform code from 2 to the row count minus 1; 0 (no option) without a usable sheet.
    int EquipItemOptionIDGet();
    // A level 0..2 by the grade's chances; grades outside 0..4 use the nearest row.
    int EquipItemOptionLevelGet(int grade);
    float EquipOptionValueGet(int code, int level);
    float GetEquipItemOptionValue(int code, int level) { return EquipOptionValueGet(code, level); }
    float EquipNowOptionValueGet(int code);

    // The option value table from weapon list entry `weaponIndex` and armour list
    // entry `armorIndex`; an index outside its list is clamped (logged), an
    // empty list contributes nothing.
    void EquipOptionAllParameterInit(int weaponIndex, int armorIndex);
    void EquipOptionAllParameterInit();                // the equipped pieces
    void EquipOptionAllParameterInitWeaponItemMenu();  // weapon at GameMaster.setCounter
    void EquipOptionAllParameterIniArmorItemMenu();    // armour at GameMaster.setCounter

    std::string GetEquipItemOptionName(int code);
    std::string GetEquipItemOptionDescription(int code);
    std::string GetEquipItemOptionLvDescription(int code);
    std::string GetEquipWeaponAddStatusTextGet(int weaponIndex);
    std::string GetEquipArmorAddStatusTextGet(int armorIndex);

    bool PLayerDamegeCanselCheck(int attackAttribute);
    bool OptionCanselCheck(int code);
    float OptionDamegeMinus(int code);
    float OptionDamegePlus(int code);
    void BattleStartOptionInit();
    void PlayerAtkDefEffectCheck();
    int64_t GetSPBonusOption(int64_t gain);
    float ChargeGaugeBonusPlus(float gain);
    float OptionSpeedDataGet();
    void OptionInitAttackPowerUP();
    void OptionInitLifeForceUP();
    float OptionInitLifeForceCalcUP();

    void EquipOptionInformationBoardInit();
    void ActivateMenuLinePlus(std::string text);
    void ActivateMenuLineDelete();
    void ActivateMenuTextMake();

private:
    void FindManagers();
    SaveManeger* Save();
    const EquipItemOptionData* RowOf(int code) const;
    float Table(int code) const { return code >= 0 && code < kOptionCodeCount ? optionValue[code] : 0.0f; }
    // Folds one option into the table by its row's Overlay rule.
    void OptionFold(int code, int level);
    void ShowOptionName(int code);
    std::string Translate(const std::string& jp);
    std::string AddStatusText(bool weapon, int index);
};
