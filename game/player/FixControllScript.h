#pragma once
// The fixed stick graphic in a bottom corner of the tap-effect camera's view: a
// ring that stays put and a knob that shows the stick's deflection. It places
// itself at a viewport point of that camera for the screen's orientation and
// moves there again in 0.2 s when the orientation changes.
#include <memory>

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

class FixControllScript : public engine::Component {
public:
    static constexpr const char* kStickTemplate = "Prefab/Effect/fixControllerStick";

    engine::Ref<engine::GameObject> stickSpriteObj;
    engine::Ref<engine::SpriteRenderer> stickSpriteRender;
    std::shared_ptr<engine::Sprite> offMarker;
    std::shared_ptr<engine::Sprite> onMarker;
    engine::Color offColor{1, 1, 1, 0.5f};
    engine::Color onColor{1, 1, 1, 1};
    engine::Vector3 scaleOne{1, 1, 1};
    engine::Vector3 scalehalf{0.2f, 0.2f, 0.2f};
    engine::Vector3 centerPosition{0, 0, 0};
    engine::Ref<engine::Camera> camera;
    engine::Vector3 finControllerPosition{0, 0, 0};
    engine::Vector3 controllerViewPointH{0.88f, 0.27f, 500};
    engine::Vector3 controllerViewPointV{0.78f, 0.22f, 500};
    engine::Vector3 fixControllerScaleH{0.85f, 0.85f, 0.85f};
    engine::Vector3 fixControllerScaleV{0.5f, 0.5f, 0.5f};
    bool screenFlag = false;  // landscape
    bool OldscreenFlag = false;
    bool fixControllerDispF = false;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<SaveManeger> saveManegerScript;

    void Awake() override;
    void Update() override;

    void SetOnMarker();
    void SetOffMarker();
    void SetStickPosition(engine::Vector3 pos);
    void FixControllerScreenIn();
    void FixControllerScreenOut();
};
