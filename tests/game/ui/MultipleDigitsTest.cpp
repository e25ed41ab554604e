/*
 * Checks how a number is cut into a leading group, a second group and a rest, with unit words in
 * the player's language. The first test reads the results from the component's string fields with
 * no labels present; the second builds a template with six labels and checks their texts and
 * colours. In both, a disabled GameMaster supplies the language through country, which is set
 * before the initialiser and the number.
 */
#include "game/ui/MultipleDigits.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/resources/Template.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"
#include "tests/game/TestSupport.h"

namespace {

TEST(MultipleDigitsTest, GroupsByTheLanguagesUnits) {
    engine::Engine engine;
    auto* hub = engine.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
    hub->SetEnabled(false);
    auto* digits = engine.world().CreateGameObject("MultipleDigitsSP")->AddComponent<MultipleDigits>();
    // Country 0 cuts in threes and countries 1 to 4 in fours. p1 is the leading group, back the
    // same group padded with zeros to the group width, p2 the padded second group and rest what is
    // left. For country 0, 12345678 gives 12 million, 345 thousand and 678, with "012" as the back
    // copy. A value equal to a unit's bound stays below it: 1000 is shown whole, while 1001
    // becomes "1" and "001". A minus sign stands before the padding, as in "-005".
    const struct {
        int country;
        int64_t value;
        const char *p1, *back, *p2, *rest, *u1, *u2;
    } cases[] = {
        {0, 0, "0", "000", "", "", "", ""},
        {1, 0, "0", "0000", "", "", "", ""},
        {0, 1000, "1000", "1000", "", "", "", ""},
        {0, 1001, "1", "001", "001", "", "thousand", ""},
        {0, 5000, "5", "005", "000", "", "thousand", ""},
        {0, 12345678, "12", "012", "345", "678", "million", "thousand"},
        {1, 1234567890, "12", "0012", "3456", "7890", "億", "万"},
        {1, 100000000, "10000", "10000", "0000", "", "万", ""},
        {1, 12345678901234, "12", "0012", "3456", "78901234", "兆", "億"},
        {2, 1234567890, "12", "0012", "3456", "7890", "억", "만"},
        {3, 1234567890, "12", "0012", "3456", "7890", "億", "万"},
        {4, 12345678, "1234", "1234", "5678", "", "万", ""},
        {2, 10000, "10000", "10000", "", "", "", ""},
        {0, 999999999999999, "999", "999", "999", "999999999", "trillion", "billion"},
        // Beyond the top unit's bound the value stays with the top unit.
        {1, 123456789012345678, "12", "0012", "3456", "789012345678", "京", "兆"},
        {0, 9223372036854775807, "9223372", "9223372", "036", "854775807", "trillion", "billion"},
        {2, 9223372036854775807, "922", "0922", "3372", "36854775807", "경", "조"},
        {0, -5, "-5", "-005", "", "", "", ""},
    };
    for (const auto& c : cases) {
        // One component serves the whole table, so each pass sets the language and initialises
        // again before giving the number.
        hub->country = c.country;
        digits->MultipleDigitsInit();
        digits->MultipleDigitsSet(c.value);
        // The value is added to the message because a failure in this loop would not otherwise
        // tell which row it came from.
        EXPECT_EQ(digits->Point1Text, c.p1) << c.value;
        EXPECT_EQ(digits->Point1TextBack, c.back) << c.value;
        EXPECT_EQ(digits->Point2Text, c.p2) << c.value;
        EXPECT_EQ(digits->RemainderNumber, c.rest) << c.value;
        EXPECT_EQ(digits->UnitNumber1, c.u1) << c.value;
        EXPECT_EQ(digits->UnitNumber2, c.u2) << c.value;
    }
    // The SP board's form leaves the back copy alone.
    hub->country = 0;
    digits->MultipleDigitsInit();
    digits->MultipleDigitsSet(7);
    // The "007" left by the call before shows that this form rewrites the front group and does not
    // touch the back copy.
    digits->MultipleDigitsSet2(12345678);
    EXPECT_EQ(digits->Point1TextBack, "007");
    EXPECT_EQ(digits->Point1Text, "12");
}

TEST(MultipleDigitsTest, TheTemplateTextsShowTheGroupsInTheChosenColour) {
    const auto old = gametest::UseMemoryResources();
    engine::Template::ClearCache();
    std::string children;
    // These names are the ones the component looks for among its children. The green, mostly
    // transparent start colour differs from the presets tested below, so a label that was not
    // recoloured can be told apart.
    for (const char* n :
         {"Point1TextBack", "Point1Text", "Point2Text", "RemainderNumber", "UnitNumber1", "UnitNumber2"})
        children += std::string(children.empty() ? "" : ",") + R"({"name": ")" + n +
                    R"(", "rect": {}, "components": [{"type": "Text", "color": [0, 1, 0, 0.2]}]})";
    engine::Resources::Get().AddMemory("UI/Digits", engine::Resources::Kind::Template,
                                       R"({"name": "Digits", "rect": {}, "components": [{"type": "MultipleDigits"}],
                                           "children": [)" +
                                           children + "]}");
    {
        // The inner block destroys the engine and its widget before the resources and the template
        // cache are put back.
        engine::Engine engine;
        auto* hub = engine.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        engine::GameObject* widget = engine::Instantiate("UI/Digits");
        auto* digits = widget->GetComponent<MultipleDigits>();
        // Returns the component itself, so later calls see its current text and colour. The name
        // must be an existing child, as Find's result is used unchecked.
        auto text = [widget](const char* n) {
            return widget->transform()->Find(n)->gameObject()->GetComponent<engine::Text>();
        };
        digits->GrayColorSet();  // before any initialisation the gray preset is still empty
        EXPECT_EQ(text("Point1Text")->color(), (engine::Color{0, 0, 0, 0}));
        hub->country = 1;
        // This initialiser also applies the gray preset, so no separate colour call is needed
        // before the check for 0.5 gray.
        digits->MultipleDigitsInitGray();
        digits->MultipleDigitsSet(1234567890);
        EXPECT_EQ(text("Point1Text")->text(), "12");
        EXPECT_EQ(text("UnitNumber1")->text(), "億");
        EXPECT_EQ(text("RemainderNumber")->text(), "7890");
        EXPECT_EQ(text("Point1TextBack")->text(), "0012");
        EXPECT_EQ(text("UnitNumber2")->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
        EXPECT_EQ(text("Point1TextBack")->color(), (engine::Color{0, 1, 0, 0.2f}));  // the back copy keeps its own
        // The colour changes at once on the labels already shown, without a new number.
        digits->redColorSet();
        EXPECT_EQ(text("Point2Text")->color(), (engine::Color{1, 0, 0, 1}));
        digits->MultipleDigitsSet2(7);
        EXPECT_EQ(text("Point1Text")->text(), "7");
        EXPECT_EQ(text("Point1TextBack")->text(), "0012");
        // Zero counts as one digit; 999 and 1000 check both sides of a power of ten.
        EXPECT_EQ(digits->Digit(0), 1);
        EXPECT_EQ(digits->Digit(999), 3);
        EXPECT_EQ(digits->Digit(1000), 4);
    }
    gametest::RestoreResources(old);
    engine::Template::ClearCache();
}

}  // namespace
