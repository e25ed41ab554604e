#pragma once
// The boost-chance button's caption: while no boost runs it swaps between
// "BOOST CHANCE" and "TAP HERE" (each with its second-language line) whenever
// the pulsing canvas group is nearly clear.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine
class BlackBoard;
class TranslattionManeger;

class BoostChanceButtonEffect : public engine::Component {
public:
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<engine::CanvasGroup> timerCanvas;
    engine::Ref<engine::GameObject> textChangeObj;
    engine::Ref<engine::Text> boostString;
    engine::Ref<engine::Text> jpString;
    std::string timerCanvasPath;
    std::string boostStringPath;
    std::string jpStringPath;
    bool dispFlag = true;
    float dispTime = 1;
    float workf = 0;

    void Start() override;
    void Update() override;
};
