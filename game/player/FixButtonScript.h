#pragma once
// A fixed attack or dash button of the two-handed controller modes, in the view
// of the tap-effect camera: it places itself at its viewport point for the
// screen's orientation (moving there again when the orientation changes) and
// shows its picture lit while pressed.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class BlackBoard;
class SaveManeger;

class FixButtonScript : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    engine::Vector3 finControllerPosition{0, 0, 0};
    engine::Vector3 controllerViewPointH{0.9f, 0.3f, 500};
    engine::Vector3 controllerViewPointV{0.8f, 0.2f, 500};
    engine::Vector3 fixControllerScaleH{0.7f, 0.7f, 0.7f};
    engine::Vector3 fixControllerScaleV{0.4f, 0.4f, 0.4f};
    bool screenFlag = false;  // landscape
    bool OldscreenFlag = false;
    bool fixControllerDispF = false;
    // The child that shows the button's picture, named on the template.
    std::string buttonSpriteName;
    engine::Ref<engine::GameObject> buttonSpriteObj;
    engine::Ref<engine::SpriteRenderer> buttonSpriteRender;
    std::shared_ptr<engine::Sprite> offMarker;
    std::shared_ptr<engine::Sprite> onMarker;
    engine::Vector3 scaleOne{0.68f, 0.68f, 0.68f};
    engine::Vector3 scalehalf{0.5f, 0.5f, 0.5f};
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<SaveManeger> saveManegerScript;

    void Awake() override;
    void Update() override;

    void SetOnMarker();
    void SetOffMarker();
    void FixControllerScreenIn();
    void FixControllerScreenOut();
};
