/*
 * Table-driven checks of ParseCommandLine: which values are accepted, what the error text says and
 * which options keep the demonstration on. The tests go through Parse, which builds an argument
 * vector like the one main receives. Each case starts from fresh ProgramOptions and an empty
 * error, so nothing carries over from the case before.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

CommandLineResult Parse(std::vector<std::string> args, ProgramOptions& o, std::string& error) {
    // The parser expects the program's name in front. It is inserted before the pointers are
    // taken, because inserting can move the strings and leave earlier pointers dangling.
    args.insert(args.begin(), "vornhollow");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, error);
}

// The cap itself, 604800, passes and half a second more does not. Zero is allowed, while an empty
// value and a number with trailing text ("3s") are refused.
TEST(CommandLineTest, SecondsMustBeAFiniteNumberUpToTheCap) {
    const struct {
        const char* value;
        bool ok;
    } cases[] = {
        {"0", true},     {"12.5", true},   {"604800", true},    {"nan", false}, {"NaN", false}, {"inf", false},
        {"-inf", false}, {"1e300", false}, {"604800.5", false}, {"-1", false},  {"", false},    {"3s", false},
    };
    for (const auto& c : cases) {
        ProgramOptions o;
        std::string error;
        const CommandLineResult r = Parse({"--seconds", c.value}, o, error);
        EXPECT_EQ(r == CommandLineResult::Ok, c.ok) << c.value << ": " << error;
        // A refusal has to name the option, so the user can tell which argument was wrong.
        if (!c.ok) { EXPECT_NE(error.find("--seconds"), std::string::npos) << error; }
    }
}

// The temporary folder is tried with and without a trailing separator, since neither form names a
// file. A bare "shot.png" has no folder part and is accepted.
TEST(CommandLineTest, ScreenshotMustNameAFileInAFolderThatExists) {
    const std::filesystem::path tmp = std::filesystem::temp_directory_path();
    const struct {
        std::string path;
        const char* problem;  // nullptr: accepted
    } cases[] = {
        {tmp.string(), "folder"},
        {(tmp / "").string(), "folder"},
        {(tmp / "vorn-no-such-folder" / "shot.png").string(), "does not exist"},
        {(tmp / "shot.png").string(), nullptr},
        {"shot.png", nullptr},
    };
    for (const auto& c : cases) {
        ProgramOptions o;
        std::string error;
        const CommandLineResult r = Parse({"--screenshot", c.path}, o, error);
        if (c.problem) {
            EXPECT_EQ(r, CommandLineResult::Error) << c.path;
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        } else {
            EXPECT_EQ(r, CommandLineResult::Ok) << c.path << ": " << error;
            EXPECT_EQ(o.screenshot, c.path);
        }
    }
}

}  // namespace

namespace {
// The two options may come in either order, but one without the other is an error that names the
// missing one. Path parts such as "../x", a comma and an empty name are all refused as folder
// names.
TEST(CommandLineTest, StageAndAreaComeTogetherAsFolderNames) {
    const struct {
        std::vector<std::string> args;
        const char* problem;  // nullptr: accepted
    } cases[] = {
        {{"--stage", "SoulCatacomb", "--area", "RandomArea"}, nullptr},
        {{"--area", "Arena01", "--stage", "ArenaStage"}, nullptr},
        {{"--stage", "SoulCatacomb"}, "--stage needs --area"},
        {{"--area", "Area1"}, "--area needs --stage"},
        {{"--stage", "../x", "--area", "Area1"}, "folder name"},
        {{"--stage", "A,B", "--area", "Area1"}, "folder name"},
        {{"--stage", "", "--area", "Area1"}, "folder name"},
        {{"--stage"}, "needs a value"},
    };
    for (const auto& c : cases) {
        ProgramOptions o;
        std::string error;
        const CommandLineResult r = Parse(c.args, o, error);
        if (c.problem) {
            EXPECT_EQ(r, CommandLineResult::Error) << c.args[0];
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        } else {
            EXPECT_EQ(r, CommandLineResult::Ok) << error;
            // Choosing a stage turns the demonstration off, although it is on when no arguments
            // are given.
            EXPECT_FALSE(o.demo);
            EXPECT_FALSE(o.stage.empty());
            EXPECT_FALSE(o.area.empty());
        }
    }
}

TEST(CommandLineTest, OptionsThatOnlyObservePlaceOrBoundTheRunKeepTheDemonstration) {
    const struct {
        std::vector<std::string> args;
        bool demo;
    } cases[] = {
        {{}, true},
        {{"--headless"}, true},
        {{"--log", "--lang", "EN", "--seed", "4", "--screen", "640x480", "--save-dir", "/tmp/x"}, true},
        {{"--screenshot", "/tmp/vorn-shot.png"}, true},
        {{"--frames", "600"}, true},
        {{"--seconds", "2"}, true},
        {{"--autoplay"}, false},
        {{"--stage", "RuinedSpire", "--area", "Area1"}, false},
        {{"--assets", "/tmp/a"}, false},
        {{"--test-scene", "UI/Some"}, false},
    };
    for (const auto& c : cases) {
        ProgramOptions o;
        std::string error;
        // A failed parse ends the test here, as the demo flag would then say nothing about the
        // options.
        ASSERT_EQ(Parse(c.args, o, error), CommandLineResult::Ok) << error;
        // The case without arguments has no first element to print, hence the substitute label.
        EXPECT_EQ(o.demo, c.demo) << (c.args.empty() ? std::string("(none)") : c.args[0]);
    }
}
}  // namespace
