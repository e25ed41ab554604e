#pragma once
// The tutorial pointer on the UI object "TutorialPointer": a finger image that
// the tutorial's menu scripts place and animate, and whose press the touch
// controller takes as a touch while its dummy-pointer flag is set.
//
// The operations with more than one argument are called directly by the menu
// script engine; the others are reached by name.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TutorialPointerMain : public engine::Component {
public:
    // 1 while the pointer's press lasts, else 0; the pointer's screen point in pixels.
    int tutorialPointerButton = 0;
    engine::Vector3 tutorialPointerPosition{0, 0, 0};

    // `command` is the whole script line split at ','.
    void SetDummyCursor(const std::vector<std::string>& command);
    void SetDummyCursorViewPosition(const std::vector<std::string>& command);
    void DummyCursorButtonPushStart(float t, std::string animF);
    void DummyCursorButtonPushAnimOnly(float t, std::string animF);
    void DummyCursorDashMove(float Xdistance, float Ydistance);
    void DummyCursorDashMoveNoAnimation(float Xdistance, float Ydistance);
};
