/*
 * Splits a number into at most three digit groups with unit words between them and writes them to
 * six child texts. MultipleDigitsInit picks the language and the colours and should run before a
 * value is set. GroupOf then finds the size class, and Show derives the strings from it and hands
 * them to the texts. The three front digit texts and the unit words share one colour; the back
 * text keeps its own.
 */
#include "game/ui/MultipleDigits.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/resources/TextUtil.h"
#include "engine/ui/Text.h"
#include "game/data/LevelManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(MultipleDigits) {
    r.Method("MultipleDigitsInit", &MultipleDigits::MultipleDigitsInit);
    r.Method("MultipleDigitsInitBlack", &MultipleDigits::MultipleDigitsInitBlack);
    r.Method("MultipleDigitsInitGray", &MultipleDigits::MultipleDigitsInitGray);
    r.Method("MultipleDigitsInitRed", &MultipleDigits::MultipleDigitsInitRed);
    r.Method("WhiteColorSet", &MultipleDigits::WhiteColorSet);
    r.Method("BlackColorSet", &MultipleDigits::BlackColorSet);
    r.Method("GrayColorSet", &MultipleDigits::GrayColorSet);
    r.Method("redColorSet", &MultipleDigits::redColorSet);
}

namespace {
// The highest bound a unit word is shown for: words 1 to 4 only.
constexpr int kTopGroup = 5;
// Same order as the slots of `texts_` and the `shown` array in Show; the back text is first so
// that loops can start after it.
constexpr std::array<const char*, 6> kTextNames{"Point1TextBack",  "Point1Text",  "Point2Text",
                                                "RemainderNumber", "UnitNumber1", "UnitNumber2"};
}  // namespace

// Show uses only the length, as the width to pad to: three digits for language 0, four for the
// others.
const std::array<std::string, MultipleDigits::kLanguages> MultipleDigits::baseUnitColumString{"000", "0000", "0000",
                                                                                              "0000", "0000"};
// Indexed by group number. Show reaches index 4 at most, as GroupOf stops at 5 and the leading
// word is k - 1.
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
    // The language indexes the tables below and in Show, so an unknown one falls back to 0.
    if (nowCountry < 0 || nowCountry >= kLanguages) nowCountry = 0;
    baseUnitColum = baseUnitColumString[nowCountry];
    FindTexts();
    SetFrontColor(wahiteCOl);
}

void MultipleDigits::Start() { FindTexts(); }

void MultipleDigits::FindTexts() {
    for (size_t i = 0; i < kTextNames.size(); ++i) {
        // Found texts are kept; a missing one is looked for again on the next call.
        if (texts_[i]) continue;
        engine::Transform* t = transform()->Find(kTextNames[i]);
        texts_[i] = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
}

void MultipleDigits::SetFrontColor(const engine::Color& c) {
    FindTexts();
    for (int i = kPoint1; i < kSlots; ++i)
        if (engine::Text* t = texts_[i].Get()) t->SetColor(c);
}

// The init comes first because it fills the colour fields and paints the texts white.
void MultipleDigits::MultipleDigitsInitBlack() {
    MultipleDigitsInit();
    BlackColorSet();
}
void MultipleDigits::MultipleDigitsInitGray() {
    MultipleDigitsInit();
    GrayColorSet();
}
void MultipleDigits::MultipleDigitsInitRed() {
    MultipleDigitsInit();
    redColorSet();
}
void MultipleDigits::WhiteColorSet() { SetFrontColor(wahiteCOl); }
void MultipleDigits::BlackColorSet() { SetFrontColor(blackCOl); }
void MultipleDigits::GrayColorSet() { SetFrontColor(grayCOl); }
void MultipleDigits::redColorSet() { SetFrontColor(redCOl); }

int MultipleDigits::Digit(int64_t num) {
    // The logarithm of 0 is not finite, so 0 is answered here. For 250 it is about 2.4, which is
    // cut to 2 and gives 3 digits.
    if (num == 0) return 1;
    return static_cast<int>(std::log10(static_cast<float>(num))) + 1;
}

int MultipleDigits::GroupOf(int country, int64_t value) {
    if (country < 0 || country >= kLanguages) country = 0;
    const auto& u = baseUnitInit[country];
    for (int k = 1; k < kTopGroup; ++k)
        if (value <= u[k]) return k;
    return kTopGroup;
}

void MultipleDigits::MultipleDigitsSet(int64_t value) { Show(value, true); }

// Leaves the back string and its text as the last MultipleDigitsSet wrote them.
void MultipleDigits::MultipleDigitsSet2(int64_t value) {
    engine::Log::Debug("MultipleDigitsSet2 ", value);
    Show(value, false);
}

void MultipleDigits::Show(int64_t value, bool writeBack) {
    const auto& u = baseUnitInit[nowCountry];
    const auto& w = baseUnitString[nowCountry];
    const int width = static_cast<int>(baseUnitColumString[nowCountry].size());
    const int k = GroupOf(nowCountry, value);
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
        // If u[1] is 1000, for example, 12345 in language 0 gives "12", "thousand" and "345", with
        // "012" for the back. The padding keeps inner zeros: 12005 ends in "005", not "5".
        const int64_t q = value / u[1];
        Point1Text = std::to_string(q);
        if (writeBack) Point1TextBack = pad(q);
        Point2Text = pad(value % u[1]);
        RemainderNumber.clear();
        UnitNumber1 = w[1];
        UnitNumber2.clear();
    } else {
        // With bounds of 1000 and 1000000, say, 1234567 splits into 1, 234 and 567: the remainder
        // of the larger unit is divided again by the next smaller one. Digits below the smaller
        // unit go to `RemainderNumber`, which has no unit word.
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
    FindTexts();
    const std::array<const std::string*, kSlots> shown{&Point1TextBack,  &Point1Text,  &Point2Text,
                                                       &RemainderNumber, &UnitNumber1, &UnitNumber2};
    // Emptied strings are written as well, so parts of a longer earlier number disappear.
    for (int i = writeBack ? kBack : kPoint1; i < kSlots; ++i)
        if (engine::Text* t = texts_[i].Get()) t->SetText(*shown[i]);
}
