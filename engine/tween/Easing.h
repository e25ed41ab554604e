#pragma once
// Easing curves for tweens: each maps progress 0..1 to an eased fraction that
// starts at exactly 0 and ends at exactly 1 (back and elastic overshoot in between).
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    static constexpr int Count = static_cast<int>(Ease::InOutBounce) + 1;
    // Overshoot of the back curves (the usual 1.70158 gives about 10 %).
    static constexpr float DefaultOvershoot = 1.70158f;

    // t is clamped to 0..1; the ends answer exactly 0 and 1.
    static float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
    static std::string_view Name(Ease ease);
};

}  // namespace engine
