#pragma once
// The record texts of a new best: both texts cycle through warm colours and
// blink, on game time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class BestRecord : public engine::Component {
public:
    engine::Color color1{1, 1, 1, 1};
    engine::Color color2{1, 0, 0, 1};
    engine::Ref<engine::Text> text1;
    engine::Ref<engine::Text> text2;
    float timeCounter = 0;
    // Where the template names the two texts (paths from this object).
    std::string text1Path;
    std::string text2Path;

    void Start() override;
    void Update() override;

    // The colour at counter value `t`.
    static engine::Color ColorAt(float t);
};
