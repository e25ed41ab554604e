#pragma once
// The number widget: a 64-bit value shown the way the current language counts,
// by thousands in English and by ten-thousands in Japanese, Korean and Chinese,
// as a leading group, a second group, a remainder and up to two unit words.
// The six shown strings are kept below and written to the texts of the
// template's children of the same names; the colour presets colour the five
// front texts (the back copy keeps its template colour).
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class GameMaster;
class LevelManeger;

class MultipleDigits : public engine::Component {
public:
    static constexpr int kLanguages = 5;

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<LevelManeger> levelManegerScript;
    std::string Point1TextBack;
    std::string Point1Text;
    std::string Point2Text;
    std::string RemainderNumber;
    std::string UnitNumber1;
    std::string UnitNumber2;
    std::string baseUnitColum;
    int nowCountry = 0;
    int64_t valueWork = 0;
    engine::Color wahiteCOl{1, 1, 1, 1};
    engine::Color redCOl{1, 0, 0, 1};
    engine::Color blackCOl{0, 0, 0, 1};
    engine::Color grayCOl{0, 0, 0, 0};
    static constexpr std::array<std::array<int64_t, 6>, kLanguages> baseUnitInit{{
        {0, 1000, 1000000, 1000000000, 1000000000000, 1000000000000000},
        {0, 10000, 100000000, 1000000000000, 10000000000000000, 99},
        {0, 10000, 100000000, 1000000000000, 10000000000000000, 99},
        {0, 10000, 100000000, 1000000000000, 10000000000000000, 99},
        {0, 10000, 100000000, 1000000000000, 10000000000000000, 99},
    }};
    static const std::array<std::string, kLanguages> baseUnitColumString;
    static const std::array<std::array<std::string, 9>, kLanguages> baseUnitString;

    void Start() override;

    void MultipleDigitsInit();
    void MultipleDigitsInitBlack();
    void MultipleDigitsInitGray();
    void MultipleDigitsInitRed();
    void WhiteColorSet();
    void BlackColorSet();
    void GrayColorSet();
    void redColorSet();
    void MultipleDigitsSet(int64_t value);
    void MultipleDigitsSet2(int64_t value);
    // Decimal digits of `num`: 1 for 0, else trunc(log10(num as a float)) + 1.
    int Digit(int64_t num);

    // The group index k for `value` in language row `country`: the first bound the
    // value does not exceed; a value beyond the top unit's bound stays with the top unit.
    static int GroupOf(int country, int64_t value);

private:
    enum TextSlot { kBack, kPoint1, kPoint2, kRemainder, kUnit1, kUnit2, kSlots };
    void FindTexts();
    void SetFrontColor(const engine::Color& c);
    void Show(int64_t value, bool writeBack);
    std::array<engine::Ref<engine::Text>, kSlots> texts_;
};
