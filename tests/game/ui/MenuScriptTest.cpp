// The menu-script reader without running anything: the word table, numbers as
// scripts write them, and the problems it reports line by line.
#include "game/ui/MenuScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives MenuScript single words, number texts and whole scripts, and checks the table, the parsed
// values and the problems found. Words and positions are tested through static calls without a
// script. Check then reads a complete text and returns an object with its problems, marked lines,
// end line and the names it uses. Lines count from 0, while the fields named in messages count
// from 1. A problem need not be an error, so the error count can be lower than the number of
// problems.
TEST(MenuScriptTest, TheWordTableKeepsItsNumbersAndSpellings) {
    struct Case {
        const char* word;
        int number;
        bool stops;
    };
    // The odd spellings are the words themselves, so a corrected one is unknown and gives -1.
    // 3DObjectAnimSet is 43 and 3DObject is 44, so a word has to match as a whole and not by its
    // beginning.
    const Case cases[] = {{"setFreeMessage", 0, false},
                          {"waitNextTime", 1, true},
                          {"setDummyCursorViewPostion", 3, false},
                          {"commandStop", 8, false},
                          {"resultEventWiatFlagFalse", 15, false},
                          {"DummySpecialMoveGaugeInit", 23, true},
                          {"DummyCombinarionComoStart", 26, false},
                          {"DummyCursorBallegeAttackTwoHands", 32, false},
                          {"setMessage", 38, true},
                          {"3DObjectAnimSet", 43, true},
                          {"3DObject", 44, false},
                          {"setBalloon", 45, false},
                          {"setDummyCursorViewPosition", -1, false},  // the operation's spelling is no word
                          {"button", -1, false},
                          {"EOF", -1, false},
                          {"", -1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(MenuScript::WordNumber(c.word), c.number) << c.word;
        // For unknown words the number is -1, so WordStops must accept a number outside the table
        // and answer false.
        EXPECT_EQ(MenuScript::WordStops(c.number), c.stops) << c.word;
    }
    // Goes there and back over the whole table; a word entered twice would return the same number
    // for both places and fail at one of them.
    for (int i = 0; i < MenuScript::kWordCount; ++i) EXPECT_EQ(MenuScript::WordNumber(MenuScript::WordName(i)), i);
}

TEST(MenuScriptTest, PositionsAllowBlanksAndAThirdPart) {
    // The blanks around the numbers are ignored and the third part is dropped from the result.
    EXPECT_EQ(MenuScript::ParsePosition("-148.3749 / -144 / 0"), (engine::Vector2{-148.3749f, -144}));
    EXPECT_EQ(MenuScript::ParsePosition("12/34"), (engine::Vector2{12, 34}));
    // A third part is dropped but still has to be a number, so 1/2/x is refused. So is the
    // hexadecimal 0x1, which the C library's own number readers would accept.
    for (const char* bad : {"12", "1/2/3/4", "a/b", "1//2", "", "1/2/x", "0x1/2"})
        EXPECT_FALSE(MenuScript::ParsePosition(bad)) << bad;
    EXPECT_EQ(MenuScript::ParseVector3(" 1 /2/ 3"), (engine::Vector3{1, 2, 3}));
    // A position may leave out its third part, a vector may not.
    EXPECT_FALSE(MenuScript::ParseVector3("1/2"));
}

TEST(MenuScriptTest, EachMalformedLineIsReportedWithItsNumberAndMarked) {
    struct Case {
        const char* line;
        const char* problem;  // nullptr: the line is sound
    };
    // A problem may be just a piece of the message, since the check searches for it inside the
    // text. The first rows show the allowed variety: an image line is sound with four fields and
    // also with two more.
    const Case cases[] = {
        {"image,A,0/0,0/0,dummy,dummy", nullptr},
        {"image,A,0/0,0/0", nullptr},
        {"button,A,0/0,0/0,Op,menuScaleOut", nullptr},
        {"waitNextTime, 0.5 ", nullptr},
        {"setBalloon,Balloon,0/0,0/0,精霊", nullptr},
        {"3DObject,M,1,0/0/0,0/0/0,0/0/0,0/0/0,1,0/0/0,0/0/0,0/0/0,0/0/0,1", nullptr},
        {"TutorialSuccessButton,any", nullptr},
        {"image,A,0/0", "a part line needs 4 fields, the line has 3"},
        {"button,A,0/0,0/0,Op", "a part line needs 6 fields"},
        {"button,A,0/0,0/0,,menuScaleOut", "field 5 \"\" is not an operation name"},
        {"waitNextTime", "\"waitNextTime\" needs 2 fields"},
        {"waitNextTime,1s", "field 2 \"1s\" is not a number"},
        {"image,A,1;2,0/0", "field 3 \"1;2\" is not a position x/y"},
        {"setFreeMessage,4,text", "free message slot 4 is outside 0..3"},
        {"setFreeMessage,one,text", "is not a whole number"},
        {"setMessage,0,1,text", "balloon 0 is not placed before this line"},
        {"3DObject,M,1,0/0,0/0/0,0/0/0,0/0/0,1,0/0/0,0/0/0,0/0/0,0/0/0,1", "is not a vector x/y/z"},
        {"method,", "is not an operation name"},
        {"", "empty line inside the script"},
        {"image,A,0/0,0/0\r", "carriage return at the end of the line"},
    };
    for (const Case& c : cases) {
        const MenuScript s = MenuScript::Check("UI/T", std::string(c.line) + "\nEOF");
        if (!c.problem) {
            EXPECT_EQ(s.ErrorCount(), 0u) << c.line << ": " << (s.Problems().empty() ? "" : s.Problems()[0].message);
            EXPECT_FALSE(s.BadLine(0)) << c.line;
            continue;
        }
        // Fatal, because the checks after it read the first problem, which an empty list does not
        // have.
        ASSERT_FALSE(s.Problems().empty()) << c.line;
        EXPECT_NE(s.Problems()[0].message.find(c.problem), std::string::npos) << s.Problems()[0].message;
        EXPECT_EQ(s.Problems()[0].line, 0u);
        EXPECT_TRUE(s.BadLine(0)) << c.line;
    }
}

TEST(MenuScriptTest, TheEndOfTheScript) {
    EXPECT_EQ(MenuScript::Check("UI/T", "image,A,0/0,0/0\nEOF").EndLine(), 1);
    const MenuScript none = MenuScript::Check("UI/T", "image,A,0/0,0/0");
    ASSERT_EQ(none.Problems().size(), 1u);
    EXPECT_EQ(none.Problems()[0].message, "the script has no line \"EOF\"");
    EXPECT_FALSE(none.BadLine(0));  // the line itself is sound and still runs
    // With the carriage return the last line is a different word from EOF, so no end is found: the
    // end line is -1 and two errors are counted.
    const MenuScript crEnd = MenuScript::Check("UI/T", "image,A,0/0,0/0\nEOF\r");
    EXPECT_EQ(crEnd.EndLine(), -1);
    EXPECT_EQ(crEnd.ErrorCount(), 2u);
    // A line after EOF is reported, but only as a remark and not as an error.
    const MenuScript after = MenuScript::Check("UI/T", "EOF\nimage,A,0/0,0/0");
    ASSERT_EQ(after.Problems().size(), 1u);
    EXPECT_FALSE(after.Problems()[0].error);
    // commandStop jumps to the last line, which must be "EOF".
    EXPECT_EQ(MenuScript::Check("UI/T", "commandStop\nEOF").ErrorCount(), 0u);
    // The final line break adds an empty line after EOF, so the last line is no longer EOF and the
    // jump would miss the end.
    EXPECT_EQ(MenuScript::Check("UI/T", "commandStop\nEOF\n").ErrorCount(), 1u);
    // appStartCheck needs its four lines.
    EXPECT_EQ(MenuScript::Check("UI/T", "appStartCheck\nsePlay,a\nsePlay,a\nsePlay,a\nsePlay,a\nEOF").ErrorCount(), 0u);
    EXPECT_EQ(MenuScript::Check("UI/T", "appStartCheck\nsePlay,a\nEOF").ErrorCount(), 1u);
}

TEST(MenuScriptTest, ItListsWhatTheScriptNames) {
    // One line can feed several lists: the balloon line names both a template and a text to
    // translate. The lists keep the script's order, which the indexes below rely on.
    const MenuScript s = MenuScript::Check("UI/T", "button,Ok,0/0,0/0,HomeMenuInit,menuScaleOut\n"
                                                   "method,ChargeGaugeFullSet\n"
                                                   "setBalloon,Balloon,0/0,0/0,精霊\n"
                                                   "setMessage,0,2,こんにちは\n"
                                                   "sePlay,Pickup&Clicks13 - Mono\n"
                                                   "allMenuScaleOutNext,Next\n"
                                                   "EOF");
    EXPECT_EQ(s.ErrorCount(), 0u);
    ASSERT_EQ(s.Templates().size(), 2u);
    EXPECT_EQ(s.Templates()[1].name, "Balloon");
    // The button and the method line give one operation each. The button's last field,
    // menuScaleOut, is not listed, or there would be three.
    ASSERT_EQ(s.Operations().size(), 2u);
    EXPECT_EQ(s.Operations()[0].name, "HomeMenuInit");
    EXPECT_EQ(s.Operations()[1].line, 1u);
    ASSERT_EQ(s.TranslationKeys().size(), 2u);
    EXPECT_EQ(s.TranslationKeys()[1].name, "こんにちは");
    // The sound's name has blanks and an ampersand and still counts as one, because only commas
    // separate fields.
    ASSERT_EQ(s.Sounds().size(), 1u);
    ASSERT_EQ(s.Scripts().size(), 1u);
    EXPECT_EQ(s.Scripts()[0].name, "Next");
}

}  // namespace
