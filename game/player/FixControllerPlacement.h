#pragma once
// Where a fixed on-screen control (the stick graphic, an attack or dash button)
// sits: a viewport point of the tap-effect camera for each orientation, and a
// scale for each. Placing it marks the controls as shown, stops the object's
// running tweens, moves it to the point of the current orientation in 0.2 s and
// rescales it at once.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Sprite;
class Transform;
}  // namespace engine
class BlackBoard;

class FixControllerPlacement {
public:
    static constexpr float kMoveTime = 0.2f;
    static constexpr float kOutTime = 0.3f;
    static constexpr float kOutX = 120.0f;  // world x of the tap-effect camera's view that lies off screen

    // Landscape: the screen is less high than wide.
    static bool Landscape();

    // Places `t` and returns the world point it moves to. `board` may be null.
    // Without a camera the object stays where it is.
    static engine::Vector3 ScreenIn(engine::Transform& t, const engine::Camera* camera, bool landscape,
                                    engine::Vector3 viewPointH, engine::Vector3 viewPointV, engine::Vector3 scaleH,
                                    engine::Vector3 scaleV, BlackBoard* board);
    // Marks the controls as hidden and moves `t` off screen to the right.
    static void ScreenOut(engine::Transform& t, BlackBoard* board);

    // A template field naming the sprite of a control's idle or lit picture.
    static bool SpriteField(const nlohmann::json& j, std::shared_ptr<engine::Sprite>& out, std::string& error);
};
