/*
 * Reads the arguments once from left to right and writes each accepted value straight into the
 * caller's options. The first bad argument ends the pass with a message in `error`, so after Error
 * or Help the options may be partly filled. Numbers go through one strict parser, and a screenshot
 * path is tested against the file system during the pass. What depends on several options
 * together, the pairing of stage and area and the demonstration flag, is settled after the loop,
 * so their order does not matter.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <cstdint>
#include <string_view>

#include "engine/core/StrCat.h"

namespace {
namespace fs = std::filesystem;

// Succeeds only when the whole text is one number that fits T. For "12x", from_chars stops at the
// x, so p is short of the end and the result is false, though `out` already holds 12. A leading
// space or plus sign is refused too.
template <typename T>
bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string ScreenshotPathProblem(std::string_view path) {
    if (path.empty()) return "no file named";
    const fs::path file(path);
    // Passing `ec` keeps the file system queries from throwing; a query that fails counts as
    // false.
    std::error_code ec;
    if (fs::is_directory(file, ec)) return "that is a folder; name the PNG file to write";
    // Catches a path such as "shots/" whose folder does not exist yet, which the directory test
    // above lets through.
    if (!file.has_filename()) return "that names a folder; name the PNG file to write";
    // A bare "shot.png" has an empty parent path, so the current folder is tested in its place.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::exists(folder, ec)) return "the folder " + folder.string() + " does not exist";
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    if (::access(folder.c_str(), W_OK) != 0) return "the folder " + folder.string() + " cannot be written";
    // A file that already exists needs write permission of its own; a new one needs only the
    // folder's.
    if (fs::exists(file, ec) && ::access(file.c_str(), W_OK) != 0) return "the file cannot be written";
    return {};
}

CommandLineResult ParseCommandLine(int argc, char** argv, ProgramOptions& o, std::string& error) {
    // Options that change what is played end the demonstration; those that only
    // observe, place or bound the run (--log, --lang, --seed, --screen, --save-dir,
    // --screenshot, --frames, --seconds) keep it.
    bool changesPlay = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Moves the loop's own `i` on, so the value is not read again as an option. The next
        // argument is taken whatever it looks like: in "--frames --log" the value is "--log",
        // which the number check then refuses.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        // Returns at once: later arguments go unread, but an error before this one has already
        // won.
        if (a == "--help" || a == "-h") return CommandLineResult::Help;
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        // A new option that changes play must be added here as well as to the chain below, or the
        // demonstration would still run with it.
        if (a == "--autoplay" || a == "--stage" || a == "--area" || a == "--assets" || a == "--test-scene" ||
            a == "--test-click")
            changesPlay = true;
        if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--frames") {
            if (!value(v)) return CommandLineResult::Error;
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                error = engine::StrCat("--frames takes a whole number, not '", v, "'");
                return CommandLineResult::Error;
            }
        } else if (a == "--seconds") {
            if (!value(v)) return CommandLineResult::Error;
            // NaN and the infinities parse as numbers; neither bounds a run, and
            // past the cap the frame count would not fit its integer.
            if (!ParseNumber(v, o.seconds) || !std::isfinite(o.seconds) || o.seconds < 0 || o.seconds > kMaxSeconds) {
                // The cast prints the cap as 604800; to_string on the double would add six
                // decimals.
                error = engine::StrCat("--seconds takes a number from 0 to ",
                                       std::to_string(static_cast<int64_t>(kMaxSeconds)), ", not '", v, "'");
                return CommandLineResult::Error;
            }
        } else if (a == "--seed") {
            if (!value(v)) return CommandLineResult::Error;
            // No range test is needed here, since from_chars refuses a number that does not fit
            // the type of `o.seed`.
            if (!ParseNumber(v, o.seed)) {
                error = engine::StrCat("--seed takes a whole number, not '", v, "'");
                return CommandLineResult::Error;
            }
        } else if (a == "--stage" || a == "--area") {
            // An empty name must be refused, because the pairing check after the loop takes an
            // empty field to mean the option was not given.
            if (!value(v)) return CommandLineResult::Error;
            // A folder name: one field of the lists, never a path.
            if (v.empty() || v.find_first_of(",/\\") != std::string_view::npos) {
                error = engine::StrCat(a, " takes a folder name, not '", v, "'");
                return CommandLineResult::Error;
            }
            (a == "--stage" ? o.stage : o.area) = v;
        } else if (a == "--save-dir") {
            if (!value(v)) return CommandLineResult::Error;
            o.saveDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return CommandLineResult::Error;
            o.assetsDir = v;
        } else if (a == "--lang") {
            if (!value(v)) return CommandLineResult::Error;
            // The match is exact, so "en" is refused.
            if (v != "EN" && v != "JP" && v != "KOR" && v != "CHN" && v != "CHNH") {
                error = engine::StrCat("--lang takes EN, JP, KOR, CHN or CHNH, not '", v, "'");
                return CommandLineResult::Error;
            }
            o.lang = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return CommandLineResult::Error;
            // Said now rather than after the whole run has been played for nothing.
            if (const std::string problem = ScreenshotPathProblem(v); !problem.empty()) {
                error = engine::StrCat("--screenshot ", v, ": ", problem);
                return CommandLineResult::Error;
            }
            o.screenshot = v;
        } else if (a == "--screen") {
            if (!value(v)) return CommandLineResult::Error;
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
            // "720x2", which does not parse. The npos test must come first, as npos + 1 wraps to
            // 0. Both sides go into locals, so a bad height leaves the options untouched.
            const auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < 16 || h < 16 || w > 16384 || h > 16384) {
                error = engine::StrCat("--screen takes WIDTHxHEIGHT, not '", v, "'");
                return CommandLineResult::Error;
            }
            o.screenWidth = w;
            o.screenHeight = h;
        } else if (a == "--test-scene") {
            // Hidden: the windowed test's scene, a template resource or a .json file.
            if (!value(v)) return CommandLineResult::Error;
            if (v.empty()) {
                error = "--test-scene needs a template";
                return CommandLineResult::Error;
            }
            o.testScene = v;
        } else if (a == "--test-click") {
            // Hidden: X,Y,FRAME, a left click at window pixel (X, Y) from the top left at FRAME.
            if (!value(v)) return CommandLineResult::Error;
            const auto c1 = v.find(',');
            // A missing first comma is carried into c2, so the one npos test below covers both.
            // For "100,200,30", c1 is 3 and c2 is 7, and the middle piece is the 3 characters from
            // position 4.
            const auto c2 = c1 == std::string_view::npos ? c1 : v.find(',', c1 + 1);
            engine::SdlBackend::TestClick click;
            if (c2 == std::string_view::npos || !ParseNumber(v.substr(0, c1), click.x) ||
                !ParseNumber(v.substr(c1 + 1, c2 - c1 - 1), click.y) || !ParseNumber(v.substr(c2 + 1), click.frame) ||
                click.x < 0 || click.y < 0 || click.frame < 0) {
                error = engine::StrCat("--test-click takes X,Y,FRAME, not '", v, "'");
                return CommandLineResult::Error;
            }
            // Repeated clicks add up in the order given, whereas for the other options with a
            // value the last one wins.
            o.testClicks.push_back(click);
        } else {
            error = engine::StrCat("unknown option '", a, "'");
            return CommandLineResult::Error;
        }
    }
    // True when exactly one of the two was given; the message names the missing one.
    if (o.stage.empty() != o.area.empty()) {
        error = o.stage.empty() ? "--area needs --stage" : "--stage needs --area";
        return CommandLineResult::Error;
    }
    // With no arguments this is true. Whether there is a display, or --headless was given, plays
    // no part here.
    o.demo = !changesPlay;
    return CommandLineResult::Ok;
}
