#pragma once
// The device screen: its size in pixels (kept in ScreenSize, which input and UI
// read too), the orientation the game asked for and where automatic turning may
// go, the pixel density and full-screen mode. Backends report the real size with
// SetSize; SetResolution is the game's request, which a backend may carry out
// (resize the window) through the resolution handler. Headless runs start at
// 1280x720 or the --screen size.
#include <functional>

#include "engine/services/ScreenOrientation.h"

namespace engine {

class Screen {
public:
    using ResolutionHandler = std::function<void(int width, int height, bool fullScreen)>;

    static int Width();
    static int Height();
    // Height greater than width.
    static bool IsPortrait();

    // The orientation last set; AutoRotation when the device decides.
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation o);
    // Where automatic turning may go.
    static bool AutorotateTo(ScreenOrientation o);
    static void SetAutorotateTo(ScreenOrientation o, bool allowed);
    static void SetAutorotateToPortrait(bool on) { SetAutorotateTo(ScreenOrientation::Portrait, on); }
    static void SetAutorotateToPortraitUpsideDown(bool on) {
        SetAutorotateTo(ScreenOrientation::PortraitUpsideDown, on);
    }
    static void SetAutorotateToLandscapeLeft(bool on) { SetAutorotateTo(ScreenOrientation::LandscapeLeft, on); }
    static void SetAutorotateToLandscapeRight(bool on) { SetAutorotateTo(ScreenOrientation::LandscapeRight, on); }

    // The game's request for a rendering resolution. Sizes below 1 are refused.
    // Without a handler (headless) the screen takes the size at once.
    static void SetResolution(int width, int height, bool fullScreen);
    static bool FullScreen();
    static float Dpi();

    // Backends: the real size (window resized, device turned), the density,
    // and who carries out SetResolution.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetResolutionHandler(ResolutionHandler handler);

    // Back to the headless start: size given, automatic orientation, turning
    // allowed everywhere, 96 dpi, windowed, no handler.
    static void Reset(int width, int height);
};

}  // namespace engine
