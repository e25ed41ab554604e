#pragma once
// The help badge: shown while the help boards invite a reading, unless the
// player has switched this screen's help off.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BlackBoard;
class SaveManeger;
namespace engine {
class CanvasGroup;
}

class BudButtonDisp : public engine::Component {
public:
    static constexpr float kFade = 0.2f;

    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<engine::CanvasGroup> myCanvasG;
    bool oldDispF = false;
    bool helpFlag = false;
    std::string checkFlagName;

    void Start() override;
    void Update() override;

private:
    bool HelpFlag();
};
