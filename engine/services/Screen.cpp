/*
 * Keeps the state of one process-wide screen. The size lives in ScreenSize; the rest sits in a
 * single ScreenState, created on first use, that the setters write and Reset replaces. A
 * resolution request goes to the installed handler or, without one, straight into ScreenSize.
 */
#include "engine/services/Screen.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/input/ScreenSize.h"

namespace engine {

namespace {
struct ScreenState {
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    std::array<bool, 4> autorotate{true, true, true, true};
    bool fullScreen = false;
    float dpi = 96.0f;
    Screen::ResolutionHandler handler;
};
ScreenState& S() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::Width() { return ScreenSize::Width(); }
int Screen::Height() { return ScreenSize::Height(); }
bool Screen::IsPortrait() { return Height() > Width(); }

ScreenOrientation Screen::Orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { S().orientation = o; }

bool Screen::AutorotateTo(ScreenOrientation o) {
    const int i = static_cast<int>(o);
    // AutoRotation has index 4, outside the array, so it answers false here and the setter ignores
    // it.
    return i >= 0 && i < 4 && S().autorotate[static_cast<size_t>(i)];
}

void Screen::SetAutorotateTo(ScreenOrientation o, bool allowed) {
    const int i = static_cast<int>(o);
    if (i >= 0 && i < 4) S().autorotate[static_cast<size_t>(i)] = allowed;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen: resolution ", width, "x", height, " refused");
        return;
    }
    // Stored before the handler runs, so a handler that asks FullScreen() gets the new mode.
    S().fullScreen = fullScreen;
    // With a handler the size is not touched here; Width and Height change once ScreenSize is set.
    if (S().handler) S().handler(width, height, fullScreen);
    else ScreenSize::Set(width, height);
}

bool Screen::FullScreen() { return S().fullScreen; }
float Screen::Dpi() { return S().dpi; }

void Screen::SetSize(int width, int height) { ScreenSize::Set(width, height); }
void Screen::SetDpi(float dpi) {
    // Zero, negative and NaN densities fail this test and leave the old value.
    if (dpi > 0) S().dpi = dpi;
}
void Screen::SetResolutionHandler(ResolutionHandler handler) { S().handler = std::move(handler); }

void Screen::Reset(int width, int height) {
    // This drops the handler too, so a backend has to install its own after a reset.
    S() = ScreenState{};
    ScreenSize::Set(width, height);
}

}  // namespace engine
