#pragma once
// Lines drawn for developers: kept for the frame they were drawn in, for
// editing views and tests to read. The game's own renderers never show them.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DebugLines {
public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
    };
    // At most this many lines a frame; more are dropped.
    static constexpr size_t kMaxLines = 4096;

    static void DrawLine(Vector3 from, Vector3 to, Color color);
    // The lines drawn in the current frame.
    static const std::vector<Line>& Lines();
};

}  // namespace engine
