/*
 * Lists four fixed screen orientations and automatic turning.
 */
#pragma once

namespace engine {

// Screen indexes its autorotate array with the first four values, so their order and
// AutoRotation's last place matter.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

}  // namespace engine
