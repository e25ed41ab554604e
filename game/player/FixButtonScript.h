#pragma once
// A fixed attack or dash button of the two-handed controller modes, in the view
// of the tap-effect camera: it places itself at its viewport point for the
// screen's orientation (moving there again when the orientation changes) and
// shows its picture lit while pressed.
#include <string>

#include "game/player/FixControllerPlacement.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

class FixButtonScript : public FixControllerPlacement {
public:
    FixButtonScript();

    // The child that shows the button's picture, named on the template.
    std::string buttonSpriteName;
    engine::Ref<engine::GameObject> buttonSpriteObj;
    engine::Ref<engine::SpriteRenderer> buttonSpriteRender;

    void Awake() override;

    void SetOnMarker();
    void SetOffMarker();
};
