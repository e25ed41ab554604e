/*
 * Holds the one screen size shared by the whole process, with its change counter.
 */
#include "engine/input/ScreenSize.h"

#include <algorithm>

namespace engine {

namespace {
int g_width = ScreenSize::DefaultWidth;
int g_height = ScreenSize::DefaultHeight;
uint64_t g_version = 1;
}  // namespace

int ScreenSize::Width() { return g_width; }
int ScreenSize::Height() { return g_height; }
uint64_t ScreenSize::Version() { return g_version; }

void ScreenSize::Set(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compared after clamping, so repeating 0x0 counts as 1x1 again and leaves the version alone.
    if (width == g_width && height == g_height) return;
    g_width = width;
    g_height = height;
    ++g_version;
}

}  // namespace engine
