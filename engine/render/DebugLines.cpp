/*
 * Collects debug lines in one shared list that empties itself when first touched in a new frame.
 */
#include "engine/render/DebugLines.h"

#include "engine/time/Time.h"

namespace engine {

namespace {
struct Frame {
    int64_t frame = -1;
    std::vector<DebugLines::Line> lines;
};
// Reading comes through here as well as drawing, so Lines in a frame with no drawing is empty, not
// the last frame's list. The vector is reused, so a reference from Lines changes with later
// frames.
Frame& Current() {
    static Frame f;
    const int64_t now = Time::FrameCount();
    if (f.frame != now) {
        f.frame = now;
        f.lines.clear();
    }
    return f;
}
}  // namespace

void DebugLines::DrawLine(Vector3 from, Vector3 to, Color color) {
    Frame& f = Current();
    if (f.lines.size() < kMaxLines) f.lines.push_back({from, to, color});
}

const std::vector<DebugLines::Line>& DebugLines::Lines() { return Current().lines; }

}  // namespace engine
