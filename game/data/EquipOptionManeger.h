#pragma once
// Equipment options, on the object "SaveManeger": the option sheet, the drawing
// of new option codes and levels, and (later) the option value table of the
// equipped pieces with the battle checks built on it.
//
// Complete here: `EquipItemOptionData`, the sheet reader and its flag
// `EquipItemOptuonDataInitFlag` (the save manager waits for it), the level
// chance table, `EquipItemOptionIDGet`, `EquipItemOptionLevelGet`,
// `EquipOptionValueGet` and the `optionValue` table as a field.
// Still to come: the references, the table rebuild from the equipped pieces,
// the chance checks, battle-start bonuses, SP and gauge bonuses, power raises,
// the option texts and the activation board.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class EquipOptionManeger : public engine::Component {
public:
    static constexpr const char* kOptionSheetPath = "Text/HeroineItemDataSheet - EquipItemOptionDataAll";
    static constexpr int kOptionCodeCount = 33;
    static constexpr int kFirstDrawnCode = 2;  // codes 0 and 1 are never drawn
    static constexpr int kGradeCount = 5;
    static constexpr int kLevelCount = 3;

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

    std::vector<EquipItemOptionData> equipItemOptionDataAll;
    std::array<float, kOptionCodeCount> optionValue{};
    // Row = item grade, columns = chance of option level 0, 1, 2.
    std::array<std::array<float, kLevelCount>, kGradeCount> GetOptionLevelRandomTable{{
        {0.9f, 0.1f, 0.0f},
        {0.8f, 0.2f, 0.0f},
        {0.6f, 0.3f, 0.1f},
        {0.4f, 0.4f, 0.2f},
        {0.1f, 0.5f, 0.4f},
    }};
    bool EquipItemOptuonDataInitFlag = false;

    void Awake() override;
    void Start() override;

    // Reads the option sheet; a missing sheet leaves no rows but still raises the
    // flag, so the save manager never waits for ever.
    void EquipItemOptuonDataInit();
    void EquipItemOptionDataRead(const std::string& path, const std::string& text);
    // A uniform code from 2 to the row count minus 1; 0 (no option) without a usable sheet.
    int EquipItemOptionIDGet();
    // A level 0..2 by the grade's chances; grades outside 0..4 use the nearest row.
    int EquipItemOptionLevelGet(int grade);
    float EquipOptionValueGet(int code, int level);
    float EquipNowOptionValueGet(int code);
};
