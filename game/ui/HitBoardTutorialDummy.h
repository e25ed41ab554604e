#pragma once
// The tutorial's demonstration of the hit-chain board: the number window pops
// up with its text revealed from the start while the timer bar runs down once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class TextReveal;
}

class HitBoardTutorialDummy : public engine::Component {
public:
    engine::Ref<engine::TextReveal> hitsTxtWindowTA;
    engine::Ref<engine::Transform> hitBoardImageRect;
    engine::Ref<engine::Transform> hitsTxtWindowRect;
    engine::Vector3 workV6{0, 0, 0};
    // Where the template names the three parts (paths from this object).
    std::string hitsTxtWindowTAPath;
    std::string hitBoardImageRectPath;
    std::string hitsTxtWindowRectPath;

    void Start() override;

    // The number window of a demonstration board: revealed from the start,
    // popped up in 0.2 s and shrunk away again a second later.
    static void PopTextWindow(engine::TextReveal* reveal, engine::Transform* window);
};
