#include "game/player/FixControllerPlacement.h"

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/services/Screen.h"
#include "engine/tween/Tween.h"
#include "game/flow/BlackBoard.h"

bool FixControllerPlacement::Landscape() { return engine::Screen::Height() < engine::Screen::Width(); }

engine::Vector3 FixControllerPlacement::ScreenIn(engine::Transform& t, const engine::Camera* camera, bool landscape,
                                                 engine::Vector3 viewPointH, engine::Vector3 viewPointV,
                                                 engine::Vector3 scaleH, engine::Vector3 scaleV, BlackBoard* board) {
    if (board) board->FixControllerDispFlag = true;
    engine::Tween::Kill(&t);
    const engine::Vector3 to =
        camera ? camera->ViewportToWorldPoint(landscape ? viewPointH : viewPointV) : t.Position();
    engine::Tween::Move(&t, to, kMoveTime);
    t.SetLocalScale(landscape ? scaleH : scaleV);
    return to;
}

void FixControllerPlacement::ScreenOut(engine::Transform& t, BlackBoard* board) {
    if (board) board->FixControllerDispFlag = false;
    engine::Vector3 p = t.Position();
    p.x = kOutX;
    engine::Tween::Move(&t, p, kOutTime);
}

bool FixControllerPlacement::SpriteField(const nlohmann::json& j, std::shared_ptr<engine::Sprite>& out,
                                         std::string& error) {
    if (!j.is_string()) {
        error = "a sprite path";
        return false;
    }
    out = engine::Sprite::Load(j.get<std::string>());
    return true;
}
