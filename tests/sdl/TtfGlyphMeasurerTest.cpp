// Layout metrics from the real font: proportional Latin, full-width CJK and
// Hangul, linear in the size, and the fixed widths when there is no font.
#include "engine/backend/sdl/TtfGlyphMeasurer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::TtfFonts;
using engine::TtfGlyphMeasurer;

// Compares widths with each other or with the font size instead of with stored numbers, so it does
// not depend on one exact font file.
TEST(TtfGlyphMeasurerTest, MeasuresEveryScriptOfTheGame) {
    const std::string path = TtfFonts::ResolvePath();
    if (path.empty()) GTEST_SKIP() << "the UI font is not installed (fonts-wqy-microhei, or VORN_FONT)";
    auto fonts = std::make_shared<TtfFonts>(path);
    ASSERT_TRUE(fonts->ok());
    const TtfGlyphMeasurer m(fonts);
    EXPECT_LT(m.Advance(U'i', 40, {}, false), m.Advance(U'W', 40, {}, false)) << "Latin is proportional";
    for (const char32_t wide : {U'世', U'界', U'こ', U'한', U'體'}) {
        // A full-width character advances by about the font size: at 40, anything from 36 to 44
        // passes.
        EXPECT_NEAR(m.Advance(wide, 40, {}, false), 40, 4) << static_cast<uint32_t>(wide);
        EXPECT_GT(m.Advance(wide, 40, {}, false), m.Advance(U'a', 40, {}, false));
    }
    // Doubling the size must double the advance, which rounding to whole pixels at each size could
    // break.
    EXPECT_FLOAT_EQ(m.Advance(U'A', 80, {}, false), 2 * m.Advance(U'A', 40, {}, false));
    EXPECT_GT(m.LineHeight(40, {}), 40);
    EXPECT_LT(m.LineHeight(40, {}), 60);
    EXPECT_GT(m.Ascent(40), 0);
    EXPECT_LT(m.Ascent(40), m.LineHeight(40, {}));
    EXPECT_EQ(m.Advance(U'A', 0, {}, false), 0);
}

// The expected numbers come from FixedGlyphMeasurer itself, so this test keeps holding when the
// fixed widths change. It covers a Latin letter, a CJK character and the line height.
TEST(TtfGlyphMeasurerTest, WithoutAFontTheFixedWidthsApply) {
    const TtfGlyphMeasurer m(std::make_shared<TtfFonts>(std::string{}));
    const engine::FixedGlyphMeasurer fixed;
    EXPECT_FLOAT_EQ(m.Advance(U'a', 20, {}, false), fixed.Advance(U'a', 20, {}, false));
    EXPECT_FLOAT_EQ(m.Advance(U'世', 20, {}, false), fixed.Advance(U'世', 20, {}, false));
    EXPECT_FLOAT_EQ(m.LineHeight(20, {}), fixed.LineHeight(20, {}));
}

}  // namespace
