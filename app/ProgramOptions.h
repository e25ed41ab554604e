#pragma once
// What the command line asked for. The program reads it once at start and hands
// each part to the engine piece it concerns (backend options, data folder, log,
// seed); nothing else includes this header.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"

struct ProgramOptions {
    bool headless = false;
    bool autoplay = false;
    bool demo = false;    // headless, nothing asked to change what is played: auto play's first tower
    int64_t frames = -1;  // -1: unbounded
    double seconds = -1;
    uint64_t seed = 1;
    std::string saveDir;     // empty: the user's data folder
    std::string lang;        // empty: the system language
    std::string screenshot;  // written at the end of the run
    std::string assetsDir;   // empty: the build's assets folder
    int screenWidth = 1280;
    int screenHeight = 720;
    bool log = false;
    // --stage/--area: the floor to play (a tower's folder and area, or "ArenaStage"
    // and an arena's area); both or neither.
    std::string stage;
    std::string area;

    // Hidden options of the windowed test: a template shown in an empty scene
    // instead of the opening scene, and mouse clicks the window backend pushes
    // through its own event queue.
    std::string testScene;
    std::vector<engine::SdlBackend::TestClick> testClicks;
};
