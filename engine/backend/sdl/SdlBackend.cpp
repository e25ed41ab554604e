#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

std::unique_ptr<Backend> CreateSdlBackend() { return nullptr; }

}  // namespace engine
