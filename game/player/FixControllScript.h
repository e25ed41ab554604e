#pragma once
// The fixed stick graphic in a bottom corner of the tap-effect camera's view: a
// ring that stays put and a knob that shows the stick's deflection. It places
// itself at a viewport point of that camera for the screen's orientation and
// moves there again in 0.2 s when the orientation changes.
#include "game/player/FixControllerPlacement.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

class FixControllScript : public FixControllerPlacement {
public:
    static constexpr const char* kStickTemplate = "Prefab/Effect/fixControllerStick";

    FixControllScript();

    engine::Ref<engine::GameObject> stickSpriteObj;
    engine::Ref<engine::SpriteRenderer> stickSpriteRender;
    engine::Color offColor{1, 1, 1, 0.5f};
    engine::Color onColor{1, 1, 1, 1};
    engine::Vector3 centerPosition{0, 0, 0};

    void Awake() override;

    void SetOnMarker();
    void SetOffMarker();
    void SetStickPosition(engine::Vector3 pos);
};
