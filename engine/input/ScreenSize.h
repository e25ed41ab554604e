#pragma once
// The size of the game's screen (window or headless frame) in pixels. The
// backend sets it (directly or through InputFeed::ScreenSize); the services
// module's Screen wraps it; the UI and gestures read it.
#include <cstdint>

namespace engine {

class ScreenSize {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;

    static int Width();
    static int Height();
    // Sizes below 1 pixel are refused (kept at 1) so scale factors stay finite.
    static void Set(int width, int height);
    static void Reset() { Set(DefaultWidth, DefaultHeight); }
    static bool Portrait() { return Height() > Width(); }
    // Bumped on every change, for code that caches layouts.
    static uint64_t Version();
};

}  // namespace engine
