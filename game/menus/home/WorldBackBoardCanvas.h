#pragma once
// The world signs take touches exactly when the menus do.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
}

class WorldBackBoardCanvas : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> menuCanvasGroup;  // the menus' canvas group ("MenuCanvas")
    engine::Ref<engine::CanvasGroup> thisCanvasGroup;

    void Start() override;
    void Update() override;
};
