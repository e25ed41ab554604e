#pragma once
// The home menu's boost-chance button: pressable with its offer face while an
// offer is pending, showing the running-boost face (not pressable) while a
// boost runs, and hidden otherwise.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
}
class BlackBoard;

class BoostChansDisp : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<engine::GameObject> normalObj;
    engine::Ref<engine::GameObject> boostChanceObj;
    std::string normalObjPath;
    std::string boostChanceObjPath;

    void Start() override;

    // A boost runs while either of the two boost counters is not 0.
    static bool BoostRuns(const BlackBoard* board);
};
