#pragma once
// The windowed test scene's witness of a click: a button's onClick calls
// "Clicked", which prints the event line "button clicked" and repaints the
// graphic on this object, so both the program's output and its screenshot
// show that the press went through the window, the input and the UI.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class ClickProbe : public Component {
public:
    Color clickedColor{1.0f, 0.8f, 0.1f, 1.0f};
    int clicks = 0;

    void Clicked();
};

}  // namespace engine
