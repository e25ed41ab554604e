#include "game/ui/MultipleDigits.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/TextUtil.h"
#include "game/data/LevelManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(MultipleDigits) { r.Method("MultipleDigitsInit", &MultipleDigits::MultipleDigitsInit); }

const std::array<std::string, MultipleDigits::kLanguages> MultipleDigits::baseUnitColumString{"000", "0000", "0000",
                                                                                              "0000", "0000"};
const std::array<std::array<std::string, 9>, MultipleDigits::kLanguages> MultipleDigits::baseUnitString{{
    {"", "thousand", "million", "billion", "trillion", "quadrillion", "quintillion", "sextillion", "septillion"},
    {"", "万", "億", "兆", "京", "垓", "秭", "穣", "溝"},
    {"", "만", "억", "조", "경", "해", "자", "양", "구"},
    {"", "万", "億", "兆", "京", "垓", "秭", "穣", "溝"},
    {"", "万", "億", "兆", "京", "垓", "秭", "穣", "溝"},
}};

void MultipleDigits::MultipleDigitsInit() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (engine::GameObject* lv = engine::Find("LevelManeger")) levelManegerScript = lv->GetComponent<LevelManeger>();
    wahiteCOl = {1, 1, 1, 1};
    redCOl = {1, 0, 0, 1};
    blackCOl = {0, 0, 0, 1};
    grayCOl = {0.5f, 0.5f, 0.5f, 1};
    nowCountry = gameMasterScript ? gameMasterScript->country : 0;
    if (nowCountry < 0 || nowCountry >= kLanguages) nowCountry = 0;
    baseUnitColum = baseUnitColumString[nowCountry];
}

void MultipleDigits::MultipleDigitsSet(int64_t value) { Show(value, true); }

void MultipleDigits::MultipleDigitsSet2(int64_t value) {
    engine::Log::Debug("MultipleDigitsSet2 ", value);
    Show(value, false);
}

void MultipleDigits::Show(int64_t value, bool writeBack) {
    const auto& u = baseUnitInit[nowCountry];
    const auto& w = baseUnitString[nowCountry];
    const int width = static_cast<int>(baseUnitColumString[nowCountry].size());
    // k: the first bound the value does not exceed (a value on a bound stays in the
    // lower group). A row ends where its bounds stop growing; a value beyond the
    // last real bound is shown in the top group.
    int k = 1;
    while (k < 6 && u[k] > u[k - 1] && value > u[k]) ++k;
    valueWork = value;
    auto pad = [width](int64_t v) { return engine::TextUtil::ZeroPad(v, width); };
    if (k == 1) {
        Point1Text = std::to_string(value);
        if (writeBack) Point1TextBack = pad(value);
        Point2Text.clear();
        RemainderNumber.clear();
        UnitNumber1.clear();
        UnitNumber2.clear();
    } else if (k == 2) {
        const int64_t q = value / u[1];
        Point1Text = std::to_string(q);
        if (writeBack) Point1TextBack = pad(q);
        Point2Text = pad(value % u[1]);
        RemainderNumber.clear();
        UnitNumber1 = w[1];
        UnitNumber2.clear();
    } else {
        const int64_t q1 = value / u[k - 1];
        const int64_t r1 = value % u[k - 1];
        const int64_t q2 = r1 / u[k - 2];
        const int64_t r2 = r1 % u[k - 2];
        Point1Text = std::to_string(q1);
        if (writeBack) Point1TextBack = pad(q1);
        Point2Text = pad(q2);
        RemainderNumber = pad(r2);
        UnitNumber1 = w[k - 1];
        UnitNumber2 = w[k - 2];
    }
}
