#pragma once
// The windowed face: SDL2 window, OpenGL 3.3 renderer, SDL input and SDL_mixer sound.
// This header stays free of SDL types so the program can name the backend.
#include <memory>

#include "engine/core/Backend.h"

namespace engine {

// Null when no display can be opened; the program then runs headless.
std::unique_ptr<Backend> CreateSdlBackend();

}  // namespace engine
