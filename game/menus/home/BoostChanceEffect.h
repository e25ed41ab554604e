#pragma once
// The image shown while a boost is used: it swells in, bursts and fades, and
// the lamp of the use being spent shakes and vanishes.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine
class BlackBoard;

class BoostChanceEffect : public engine::Component {
public:
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Sequence seq;
    engine::Sequence useCounter;
    std::array<engine::Ref<engine::GameObject>, 3> counterObj;
    std::array<std::string, 3> counterObjPath;
    engine::Ref<engine::RectTransform> counterRect;
    engine::Ref<engine::Image> counterImage;

    void Start() override;
};
