#pragma once
// What the fixed on-screen controls (the stick graphic, the attack and dash
// buttons) share: a viewport point of the tap-effect camera for each
// orientation and a scale for each. Placing one marks the controls as shown,
// stops its running tweens, moves it to the point of the current orientation in
// 0.2 s and rescales it at once; it places itself again when the orientation
// changes.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Sprite;
}  // namespace engine
class BlackBoard;
class SaveManeger;

class FixControllerPlacement : public engine::Component {
public:
    static constexpr float kMoveTime = 0.2f;
    static constexpr float kOutTime = 0.3f;
    static constexpr float kOutX = 120.0f;  // world x of the tap-effect camera's view that lies off screen

    engine::Ref<engine::Camera> camera;
    engine::Vector3 finControllerPosition{0, 0, 0};
    engine::Vector3 controllerViewPointH{0.9f, 0.3f, 500};
    engine::Vector3 controllerViewPointV{0.8f, 0.2f, 500};
    engine::Vector3 fixControllerScaleH{0.7f, 0.7f, 0.7f};
    engine::Vector3 fixControllerScaleV{0.4f, 0.4f, 0.4f};
    bool screenFlag = false;  // landscape
    bool OldscreenFlag = false;
    bool fixControllerDispF = false;
    std::shared_ptr<engine::Sprite> offMarker;
    std::shared_ptr<engine::Sprite> onMarker;
    engine::Vector3 scaleOne{1, 1, 1};
    engine::Vector3 scalehalf{0.5f, 0.5f, 0.5f};
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<SaveManeger> saveManegerScript;

    void Update() override;

    void FixControllerScreenIn();
    // Marks the controls as hidden and moves the control off screen to the right.
    void FixControllerScreenOut();

    // Landscape: the screen is less high than wide.
    static bool Landscape();
    // A template field naming the sprite of a control's idle or lit picture.
    static bool SpriteField(const nlohmann::json& j, std::shared_ptr<engine::Sprite>& out, std::string& error);

protected:
    // The hub, its board, the save and the tap-effect camera.
    void FindSceneObjects();
    // Marks the controls as shown and places the control for the current orientation.
    void ShowAtStart();
};
