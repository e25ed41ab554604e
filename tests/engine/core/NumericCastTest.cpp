/*
 * Pins float-to-integer conversion at the edges where a plain cast would be undefined: TruncToInt
 * gives an empty result when the truncated number does not fit, while TruncToIntClamped answers a
 * bound instead.
 */
#include "engine/core/NumericCast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using engine::TruncToInt;
using engine::TruncToIntClamped;

TEST(NumericCastTest, TruncatesInsideTheRangeAndRefusesWhatDoesNotFit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(TruncToInt<int>(2.9f), 2);
    EXPECT_EQ(TruncToInt<int>(-2.9f), -2);
    // Exactly -2^31, which a float can hold and an int can too, so the lower limit itself is
    // accepted.
    EXPECT_EQ(TruncToInt<int>(-2147483648.0f), std::numeric_limits<int>::min());
    EXPECT_FALSE(TruncToInt<int>(2147483648.0f));  // INT_MAX rounds up to 2^31 as a float
    EXPECT_FALSE(TruncToInt<int>(1e30f));
    EXPECT_FALSE(TruncToInt<int>(3e38f));
    EXPECT_FALSE(TruncToInt<int>(inf));
    EXPECT_FALSE(TruncToInt<int>(-inf));
    EXPECT_FALSE(TruncToInt<int>(nan));
    EXPECT_EQ(TruncToInt<int64_t>(9007199254740992.0), int64_t{9007199254740992});
    EXPECT_FALSE(TruncToInt<int64_t>(9.3e18));
    // The fraction is dropped before the range is judged: 255.5 becomes 255 and fits, just as -0.5
    // becomes 0 for unsigned below.
    EXPECT_EQ(TruncToInt<uint8_t>(255.5), 255);
    EXPECT_FALSE(TruncToInt<uint8_t>(256.0));
    EXPECT_FALSE(TruncToInt<unsigned>(-1.0));
    EXPECT_EQ(TruncToInt<unsigned>(-0.5), 0u);
}

TEST(NumericCastTest, ClampedConversionHoldsTheBounds) {
    EXPECT_EQ(TruncToIntClamped<int>(1e30f), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncToIntClamped<int>(-1e30f), std::numeric_limits<int>::min());
    // NaN is near neither bound; it answers the lower one.
    EXPECT_EQ(TruncToIntClamped<int>(std::numeric_limits<double>::quiet_NaN(), 0, 100), 0);
    EXPECT_EQ(TruncToIntClamped<int>(2000000000.0, 0, 100), 100);
    EXPECT_EQ(TruncToIntClamped<int>(-3.0, 0, 100), 0);
    EXPECT_EQ(TruncToIntClamped<int>(42.7, 0, 100), 42);
    EXPECT_EQ(TruncToIntClamped<int>(std::numeric_limits<float>::infinity(), -5, 5), 5);
}
