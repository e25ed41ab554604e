#pragma once
// On the object "EffectManeger": the eight pictures of the death explosion's
// back image, which DethExplosionUI cycles through.
#include <array>
#include <string>

#include "engine/core/Component.h"

class UIeffectContoll : public engine::Component {
public:
    static constexpr int kFrames = 8;
    static constexpr const char* kFolder = "Texture/dethExplotion";

    // Picture paths, in frame order.
    std::array<std::string, kFrames> dethExplisionBackImage;
    std::array<std::string, kFrames> returnImage;

    void Start() override;
    // The picture of frame `num`; empty outside 0..7.
    std::string GetdethExplisionBackImage(int num);
};
