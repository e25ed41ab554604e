#include "game/ui/MultipleDigits.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "game/flow/GameMaster.h"

namespace {

TEST(MultipleDigitsTest, GroupsByTheLanguagesUnits) {
    engine::Engine engine;
    auto* hub = engine.world().CreateGameObject("GameMaster")->AddComponent<GameMaster>();
    hub->SetEnabled(false);
    auto* digits = engine.world().CreateGameObject("MultipleDigitsSP")->AddComponent<MultipleDigits>();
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
        // Beyond the last bound the value stays in the top group.
        {1, 123456789012345678, "12", "0012", "3456", "789012345678", "京", "兆"},
    };
    for (const auto& c : cases) {
        hub->country = c.country;
        digits->MultipleDigitsInit();
        digits->MultipleDigitsSet(c.value);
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
    digits->MultipleDigitsSet2(12345678);
    EXPECT_EQ(digits->Point1TextBack, "007");
    EXPECT_EQ(digits->Point1Text, "12");
}

}  // namespace
