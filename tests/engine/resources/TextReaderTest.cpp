/*
 * Checks TextReader, which splits a named text into lines and reads fields and numbers from them.
 * A read that fails returns an empty view or the caller's fallback and logs a warning naming the
 * resource and line. A reader can be built from a string or through Resources, and a missing
 * resource gives a reader without lines that stays quiet.
 */
#include "engine/resources/TextReader.h"

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "tests/engine/resources/LogCapture.h"

namespace engine {
namespace {

using Fields = std::vector<std::string_view>;

TEST(TextReaderLines, SplitExactlyAtLineFeed) {
    struct Case {
        std::string text;
        Fields lines;
    };
    // Each line feed ends a line and starts another, so n feeds give n + 1 lines: "a\n" has two,
    // the second empty, and an empty text has one.
    const Case cases[] = {
        {"", {""}},
        {"EOF", {"EOF"}},
        {"a,b\nc", {"a,b", "c"}},
        {"a\n", {"a", ""}},
        {"a\r\nb\r\n", {"a\r", "b\r", ""}},  // CR kept
        {"\n\n", {"", "", ""}},
        {"剣,1\n盾,2", {"剣,1", "盾,2"}},
    };
    for (const auto& c : cases) {
        const TextReader r("Text/T", c.text);
        ASSERT_EQ(r.LineCount(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(r.Line(i), c.lines[i]);
    }
}

TEST(TextReaderLines, FieldsAndNumbers) {
    test::LogCapture log;
    const TextReader r("Text/Sheet", "name,12,0.5,x\r\nA/B//C");
    // The CR of a CRLF line stays in the last field, so a number in that column would not parse.
    EXPECT_EQ(r.Fields(0), (Fields{"name", "12", "0.5", "x\r"}));
    EXPECT_EQ(r.FieldCount(0), 4u);
    EXPECT_EQ(r.Fields(1, '/'), (Fields{"A", "B", "", "C"}));
    EXPECT_EQ(r.Field(0, 2), "0.5");
    EXPECT_EQ(r.Int32(0, 1, -1), 12);
    EXPECT_EQ(r.Int64(0, 1, -1), 12);
    EXPECT_EQ(r.Float(0, 2, -1), 0.5f);
    EXPECT_EQ(r.Double(0, 2, -1), 0.5);
    EXPECT_TRUE(log.lines.empty());
}

TEST(TextReaderErrors, MessagesNameResourceAndLine) {
    test::LogCapture log;
    // Line and field arguments count from 0, while messages count lines from 1: index 2 is
    // reported as ":3".
    const TextReader r("text/HeroineItemDataSheet - ItemData", "id,name\n1,剣\n2x,盾");
    EXPECT_EQ(r.Where(0), "text/HeroineItemDataSheet - ItemData:1");
    EXPECT_EQ(r.Message(2, "unknown item"), "text/HeroineItemDataSheet - ItemData:3: unknown item");

    EXPECT_EQ(r.Int32(2, 0, 99), 99);  // bad number
    EXPECT_EQ(r.Field(1, 5), "");      // missing field
    EXPECT_EQ(r.Int32(1, 2, 7), 7);    // missing field, no extra "bad number"
    EXPECT_EQ(r.Line(3), "");          // past the end
    EXPECT_EQ(r.Field(9, 0), "");      // past the end
    // Five failing calls give five lines. Int32(1, 2, 7) stops at the missing field and does not
    // go on to parse an empty string.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "text/HeroineItemDataSheet - ItemData:3: bad number \"2x\"",
                             "text/HeroineItemDataSheet - ItemData:2: no field 5 (fields count from 0; the line has 2)",
                             "text/HeroineItemDataSheet - ItemData:2: no field 2 (fields count from 0; the line has 2)",
                             "text/HeroineItemDataSheet - ItemData:4: no such line (the text has 3 lines)",
                             "text/HeroineItemDataSheet - ItemData:10: no such line (the text has 3 lines)",
                         }));
}

TEST(TextReaderErrors, RepeatedWarningIsLoggedOnceButCounted) {
    test::LogCapture log;
    const TextReader r("Text/Menu", "a");
    for (int i = 0; i < 3; ++i) r.Warn(0, "unknown command \"jump\"");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Text/Menu:1: unknown command \"jump\""}));
    // The counter grows on each call, so it still shows how often a problem occurred when the log
    // shows it once.
    EXPECT_EQ(r.WarningCount(), 3u);
}

TEST(TextReaderResource, LoadsThroughResourcesAndAnswersEmptyWhenMissing) {
    test::LogCapture log;
    Resources res(std::filesystem::path{});
    res.AddMemory("Text/Wave", Resources::Kind::Text, "Pop,1\nEOF");
    const TextReader found = TextReader::FromResource(res, "text/wave");
    EXPECT_TRUE(found.Loaded());
    EXPECT_EQ(found.Path(), "text/wave");
    EXPECT_EQ(found.LineCount(), 2u);
    EXPECT_EQ(found.Line(1), "EOF");

    const TextReader missing = TextReader::FromResource(res, "Text/Nothing");
    EXPECT_FALSE(missing.Loaded());
    // A missing resource has no lines, unlike an empty text, which has one. Reading past the end
    // logs nothing here, because Resources has already reported the miss.
    EXPECT_EQ(missing.LineCount(), 0u);
    EXPECT_EQ(missing.Line(0), "");
    EXPECT_EQ(missing.Int32(0, 0, 5), 5);
    // Only the index's own line about the missing resource.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Resources: missing text \"Text/Nothing\""}));
}

TEST(TextReaderLines, CopiesAndMovesKeepTheirLines) {
    // Short texts live inside the string object itself, so a reader holding
    // views would dangle after a move; check that lines survive both.
    TextReader a("T", "x\ny");
    TextReader b = a;
    TextReader c = std::move(a);
    EXPECT_EQ(b.Line(1), "y");
    EXPECT_EQ(c.Line(1), "y");
    // Comparing addresses proves that the line points into c's own text; comparing characters
    // could pass by luck on a dangling view.
    EXPECT_EQ(c.Line(0).data(), c.Text().data());
}

}  // namespace
}  // namespace engine
