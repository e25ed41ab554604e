#pragma once
// The backing of the boost-chance button: shown while a boost runs (not
// pressable) or an offer is pending (pressable), hidden otherwise.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
}
class BlackBoard;

class AdsParameterUpButtonBack : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;

    void Start() override;
};
