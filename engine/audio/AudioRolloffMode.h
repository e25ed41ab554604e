#pragma once

namespace engine {

// How a 3D sound fades with distance between its min and max distance.
enum class AudioRolloffMode {
    Logarithmic,  // gain = minDistance / distance, held beyond maxDistance
    Linear,       // full at minDistance, silent at maxDistance
};

}  // namespace engine
