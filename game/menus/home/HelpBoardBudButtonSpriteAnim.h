#pragma once
// The help badge's blink: its two sprites take turns every half second.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

class HelpBoardBudButtonSpriteAnim : public engine::Component {
public:
    static constexpr float kStep = 0.5f;

    std::vector<std::string> image = std::vector<std::string>(2);  // the two sprites, set in the template
    engine::Ref<engine::Image> spriteImage;
    bool chkF = true;
    float count = kStep;

    void Start() override;
    void Update() override;
};
