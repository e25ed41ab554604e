#pragma once
#include <string>
#include <string_view>

#include "app/ProgramOptions.h"

enum class CommandLineResult { Ok, Help, Error };

inline constexpr const char* kUsage =
    "usage: vornhollow [options]\n"
    "  --headless          run without a window (the default when no display is found)\n"
    "  --autoplay          the heroine fights and walks on her own\n"
    "  --frames N          stop after N frames\n"
    "  --seconds S         stop after S seconds of play time (60 frames a second)\n"
    "  --seed N            seed of the random source (default 1); a random floor's seed\n"
    "  --stage NAME        play a floor of this tower (its folder) or of ArenaStage\n"
    "  --area NAME         ... this area of it (RandomArea: a random floor by --seed)\n"
    "  --save-dir DIR      folder of the save file (default: the user's data folder)\n"
    "  --lang LANG         EN, JP, KOR, CHN or CHNH instead of the system language\n"
    "  --screen WxH        screen size of a headless run (default 1280x720)\n"
    "  --screenshot FILE   write the last frame to a PNG file\n"
    "  --assets DIR        folder of the game's resources\n"
    "  --log               print diagnostic messages\n"
    "  --help              this text\n"
    "With no display, or --headless, and none of --autoplay, --stage, --area and\n"
    "--assets, a demonstration runs: a new game in a temporary save folder (or\n"
    "--save-dir) whose first tower floor is played by the heroine's auto play;\n"
    "--frames and --seconds bound it.\n";

// The longest run --seconds may ask for (a week of play time).
inline constexpr double kMaxSeconds = 7 * 24 * 3600;

// Why a screenshot cannot be written to `path` (a folder, a missing or
// unwritable folder), or "" when it can.
std::string ScreenshotPathProblem(std::string_view path);

// Fills `options`; `error` names the offending argument.
CommandLineResult ParseCommandLine(int argc, char** argv, ProgramOptions& options, std::string& error);
