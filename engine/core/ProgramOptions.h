#pragma once
// What the command line asked for, readable anywhere (the save manager needs the
// save folder, the options the language override, auto play its switch).
#include <cstdint>
#include <string>

namespace engine {

struct ProgramOptions {
    bool headless = false;
    bool autoplay = false;
    bool demo = false;          // headless with no other options: a new game played by auto play
    int64_t frames = -1;        // -1: unbounded
    double seconds = -1;
    uint64_t seed = 1;
    std::string saveDir;        // empty: the user's data folder
    std::string lang;           // empty: the system language
    std::string screenshot;     // written at the end of the run
    std::string assetsDir;      // empty: the build's assets folder
    int screenWidth = 1280;
    int screenHeight = 720;
    bool log = false;

    static ProgramOptions& Get() {
        static ProgramOptions options;
        return options;
    }
};

}  // namespace engine
