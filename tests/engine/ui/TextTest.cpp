/*
 * Tests text from line breaking up to timed reveal, using fixed character widths so that line
 * breaks and sizes can be worked out by hand. The plain tests call TextLayout directly for
 * wrapping, rich text runs and decoding. The fixture tests put a Text component on the canvas and
 * check its preferred size, whether it fits its box, its alignment, and how TextReveal limits the
 * characters shown as frames pass.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextReveal.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

// The fixed measurer at size 20: ASCII 11 px, wide characters 20 px, lines 24 px.
std::vector<std::string> Wrap(const std::string& text, float width) {
    // The size must stay 20, because the widths in the cases are counted in 11 px and 20 px
    // characters: 110 holds ten ASCII characters, and 100 holds five wide ones.
    TextSettings s;
    s.fontSize = 20;
    s.width = width;
    return TextLayout::Layout(text, s).LineStrings();
}

TEST(TextLayoutTest, WrapsAtSpacesAndBetweenCjkCharacters) {
    using L = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string text;
        float width;
        L lines;
    };
    // Where a character may not start a line, the one before it moves down too. In the full stop
    // case five characters fill 100 px, but the stop would then open the next line, so the first
    // line ends after four. The opening bracket case is the reverse: a bracket may not end a line.
    // In the kanji case 55 + 20 = 75 exceeds 70, so the break falls between the scripts.
    const Case cases[] = {
        {"english words", "The quick brown fox jumps", 110, L{"The quick", "brown fox", "jumps"}},
        {"line feeds", "One\n\nTwo", 500, L{"One", "", "Two"}},
        {"japanese", "きょうはいいてんきです", 100, L{"きょうはい", "いてんきで", "す"}},
        {"small kana never starts a line", "あいうえきょう", 100, L{"あいうえ", "きょう"}},
        {"japanese full stop stays on its line", "あいうえお。かきく", 100, L{"あいうえ", "お。かきく"}},
        {"opening bracket stays with its word", "あいうえ「かき」", 100, L{"あいうえ", "「かき」"}},
        {"katakana and prolonged sound", "アイウエオーカキ", 100, L{"アイウエ", "オーカキ"}},
        {"chinese", "我们今天去公园玩吧", 100, L{"我们今天去", "公园玩吧"}},
        {"chinese comma", "你好世界，再见", 80, L{"你好世", "界，再见"}},
        {"korean at a space", "안녕하세요 반갑습니다", 100, L{"안녕하세요", "반갑습니다"}},
        {"korean between syllables", "가나다라마바사", 100, L{"가나다라마", "바사"}},
        {"latin next to kanji", "HP100回復", 70, L{"HP100", "回復"}},
        {"rich tags take no room", "<color=#FF0000>The</color> quick brown", 110, L{"The quick", "brown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wrap(c.text, c.width), c.lines);
    }
    TextSettings s;
    s.fontSize = 20;
    s.width = 110;
    EXPECT_FALSE(TextLayout::Layout("The quick brown", s).brokeWord);
    // Twenty letters with no place to break are cut at ten, the most that 110 px holds, and the
    // flag reports the cut.
    const auto cut = TextLayout::Layout("Supercalifragilistic", s);
    EXPECT_TRUE(cut.brokeWord);
    EXPECT_EQ(cut.LineStrings(), (std::vector<std::string>{"Supercalif", "ragilistic"}));
}

TEST(TextLayoutTest, RichColourTagsBecomeRuns) {
    TextSettings s;
    s.color = Color::White();
    const auto l = TextLayout::Layout("<color=#FF0000>Red</color> and <color=#00FF0080>half</color> <b>x</b>", s);
    ASSERT_EQ(l.lines.size(), 1u);
    const auto& runs = l.lines[0].runs;
    // The space between the last two tags is a run of its own, which makes five.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Red");
    EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[1].text, " and ");
    EXPECT_EQ(runs[1].color, Color::White());
    EXPECT_EQ(runs[2].text, "half");
    EXPECT_NEAR(runs[2].color.a, 128.0f / 255.0f, 1e-4f);
    // Positions count visible characters without the tags: 3 for the first word and 5 for the next
    // run put this one at 8.
    EXPECT_EQ(runs[2].firstChar, 8);
    EXPECT_TRUE(runs[4].bold);
    EXPECT_EQ(l.characterCount, 14);
    // Tags that do not parse are shown as written; tags are ignored with rich text off.
    EXPECT_EQ(TextLayout::Layout("<color=#12>x</color>", s).LineStrings()[0], "<color=#12>x</color>");
    s.richText = false;
    EXPECT_EQ(TextLayout::Layout("<b>x</b>", s).LineStrings()[0], "<b>x</b>");
    // Broken UTF-8 reads as replacement characters, never past the end.
    EXPECT_EQ(TextLayout::Decode("a\xE3\x81"), (std::u32string{U'a', 0xFFFD, 0xFFFD}));
}

class TextTest : public test::UIFixture {
protected:
    Text* MakeText(const std::string& s, float w, float h) {
        RectTransform* rt = Box("Label", canvas, 0, 0, w, h, false);
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->SetFontSize(20);
        t->SetText(s);
        return t;
    }
};

TEST_F(TextTest, PreferredSizeAndFitInTheBox) {
    Text* t = MakeText("The quick brown fox", 110, 48);
    // The preferred width ignores wrapping and counts the text as one line, while the preferred
    // height uses the box width: two lines of 24.
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 19 * 11.0f);
    EXPECT_FLOAT_EQ(t->PreferredHeight(), 48.0f);
    EXPECT_TRUE(t->Fits());
    t->SetText("The quick brown fox jumps");
    EXPECT_FALSE(t->Fits());  // three lines in a box for two
    EXPECT_EQ(t->Layout().visibleLineCount, 2);
    t->rectTransform()->SetSizeDelta({110, 72});
    EXPECT_TRUE(t->Fits());
    // The box is tall enough for both halves, so the failure to fit comes from the cut word and
    // not from the height.
    t->SetText("Supercalifragilistic");
    EXPECT_FALSE(t->Fits());  // a word cut in two does not fit
    t->SetText("全角の文字列です");
    t->rectTransform()->SetSizeDelta({80, 48});
    EXPECT_TRUE(t->Fits());
    EXPECT_EQ(t->Lines(), (std::vector<std::string>{"全角の文", "字列です"}));

    t->SetText("ab");
    t->SetAlignment(TextAnchor::MiddleCenter);
    const auto& line = t->Layout().lines.at(0);
    EXPECT_FLOAT_EQ(line.x, (80 - 22) / 2.0f);
    EXPECT_FLOAT_EQ(line.y, (48 - 24) / 2.0f);
}

TEST_F(TextTest, RevealShowsAShareOfTheCharacters) {
    Text* t = MakeText("", 400, 100);
    auto* reveal = t->gameObject()->AddComponent<TextReveal>();
    int completed = 0;
    // Counts completions, so the checks can tell that skipping a finished reveal does not announce
    // it again.
    reveal->completed.Subscribe([&] { ++completed; });
    reveal->duration = 1.0f;
    reveal->Restart();
    t->SetText("<color=#FF0000>0123456789</color>");  // set after the start, as the menu script does
    Step();
    EXPECT_EQ(t->VisibleCharacterCount(), 0);
    // With the step above this makes 30 frames, half of the one second duration, so 5 of the 10
    // characters show. The colour tags are not counted.
    Step(29);
    EXPECT_NEAR(reveal->progress(), 0.5f, 1e-4f);
    EXPECT_EQ(t->VisibleCharacterCount(), 5);
    reveal->SkipToEnd();
    EXPECT_EQ(t->VisibleCharacterCount(), 10);
    EXPECT_EQ(completed, 1);
    reveal->SkipToEnd();
    EXPECT_EQ(completed, 1);
    reveal->Restart();
    EXPECT_EQ(t->VisibleCharacterCount(), 0);
    // One frame more than the 60 that make up a second, so rounding in the summed time cannot
    // leave the reveal just short of its end.
    Step(61);
    EXPECT_TRUE(reveal->IsComplete());
    // A finished reveal lifts the limit instead of leaving it at 10; -1 stands for no limit.
    EXPECT_EQ(t->MaxVisibleCharacters(), -1);
    EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace engine
