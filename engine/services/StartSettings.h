#pragma once
// What the program's start decides for the services of a run: the screen a
// headless run pretends to have and a language in place of the system's.
#include <string>

namespace engine {

struct StartSettings {
    int screenWidth = 1280;
    int screenHeight = 720;
    std::string lang;  // EN, JP, KOR, CHN or CHNH; empty: the system language
};

}  // namespace engine
