// Screen orientation and resolution: the option "ScreenRotation" applied to the
// device screen, and the once-per-run cap of the rendering height.
#include "engine/core/Log.h"
#include "engine/services/Screen.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"

using engine::Screen;
using engine::ScreenOrientation;

// Reads the saved rotation option and hands it to one of three modes: 2 landscape, 1 portrait, 0
// free. With no save manager the option counts as 0, so the screen turns freely; an unknown value
// leaves the orientation settings as they were.
void GameMaster::CanvasRotationInit() {
    // Static counter: the native size is measured once per program run, not per scene load.
    if (screenInitCnt == 0) {
        TestScreenChange();
        ++screenInitCnt;
    }
    const int option = saveManegerScript ? saveManegerScript->OptionSettingValueRead("ScreenRotation") : 0;
    switch (option) {
        case 2: screenRotationLandscape(); break;
        case 1: screenRotationPortrait(); break;
        case 0: ScreenRotationFree(); break;
        default:
            engine::Log::Warning("GameMaster: the option \"ScreenRotation\" holds ", option, "; nothing changes");
            break;
    }
    // Raised after every option, the unknown one included, once the resolution cap has had its
    // turn above.
    if (gameMasterBaclCoardScript) gameMasterBaclCoardScript->initScreenFlag = true;
}

// Caps the rendering height at 1080 and keeps the aspect ratio. At 2560x1440 the factor is 0.75,
// giving 1920x1080; at 1280x720 it would be 1.5 and is clamped to 1, so a small screen is not
// scaled up.
void GameMaster::TestScreenChange() {
    const int width = Screen::Width();
    const int height = Screen::Height();
    // Stored before SetResolution, since afterwards the reported size may be the reduced one.
    BlackBoard::originalWidth = width;
    BlackBoard::originalHeight = height;
    // A height of zero would divide by zero in the next step.
    if (height <= 0) return;
    float s = 1080.0f / static_cast<float>(height);
    if (s > 1.0f) s = 1.0f;
    Screen::SetResolution(static_cast<int>(static_cast<float>(width) * s),
                          static_cast<int>(s * static_cast<float>(height)), true);
}

void GameMaster::screenRotationPortrait() {
    Screen::SetOrientation(ScreenOrientation::Portrait);
    StartRoutine(PortraitResolutionSetWait());
    Screen::SetAutorotateToPortrait(true);
    Screen::SetAutorotateToPortraitUpsideDown(true);
    Screen::SetAutorotateToLandscapeLeft(false);
    Screen::SetAutorotateToLandscapeRight(false);
    // Auto-rotation comes back after the landscape directions are barred; the forced portrait
    // above turns a screen that was sideways until then.
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
}

void GameMaster::screenRotationLandscape() {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Screen::SetAutorotateToLandscapeLeft(true);
    Screen::SetAutorotateToLandscapeRight(true);
    Screen::SetAutorotateToPortrait(false);
    Screen::SetAutorotateToPortraitUpsideDown(false);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    StartRoutine(LandscapeRsolutionSetWait());
}

// Picks the resolution routine from the orientation in force before auto-rotation takes over; any
// other state, such as auto-rotation itself, starts none.
void GameMaster::ScreenRotationFree() {
    switch (Screen::Orientation()) {
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitUpsideDown: StartRoutine(PortraitResolutionSetWait()); break;
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight: StartRoutine(LandscapeRsolutionSetWait()); break;
        default: break;
    }
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    Screen::SetAutorotateToPortrait(true);
    Screen::SetAutorotateToPortraitUpsideDown(true);
    Screen::SetAutorotateToLandscapeLeft(true);
    Screen::SetAutorotateToLandscapeRight(true);
}

engine::Routine GameMaster::PortraitResolutionSetWait() {
    // One frame later the reported size has followed the new orientation.
    co_await engine::NextFrame();
    const int w = Screen::Width();
    const int h = Screen::Height();
    // Swaps the sides of a size that is still wide: 1920x1080 becomes 1080x1920. A tall or square
    // size stays, so running this twice does no harm.
    if (h < w) Screen::SetResolution(h, w, true);
}

engine::Routine GameMaster::LandscapeRsolutionSetWait() {
    co_await engine::NextFrame();
    const int w = Screen::Width();
    const int h = Screen::Height();
    // The mirror case: a tall 1080x1920 becomes 1920x1080, the longer side passed as the width.
    if (w < h) Screen::SetResolution(h, w, true);
}

void GameMaster::PortraitResolutionSet() { StartRoutine(PortraitResolutionSetWait()); }
void GameMaster::LandscapeRsolutionSet() { StartRoutine(LandscapeRsolutionSetWait()); }
