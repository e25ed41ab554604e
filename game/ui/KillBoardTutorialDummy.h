#pragma once
// The tutorial's demonstration of the kill board: the number window pops up
// with its text revealed from the start, and goes again a second later.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class TextReveal;
}

class KillBoardTutorialDummy : public engine::Component {
public:
    engine::Ref<engine::TextReveal> killTxtWindowTA;
    engine::Ref<engine::Transform> killBoardImageRect;
    engine::Ref<engine::Transform> killTxtWindowRect;
    engine::Vector3 workV6{0, 0, 0};
    std::string killTxtWindowTAPath;
    std::string killBoardImageRectPath;
    std::string killTxtWindowRectPath;

    void Start() override;
};
