#pragma once

namespace engine {

enum class CameraClearFlags {
    Skybox,      // the sky (the device's sky colour stand-in: the background colour)
    SolidColor,  // the background colour
    Depth,       // depth only: draws over what cameras before it drew
    Nothing,
};

}  // namespace engine
