#pragma once
// The global help switch: its toggle shows and sets the help flag "HelpBoardDescription".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameMaster;
class SaveManeger;
namespace engine {
class Toggle;
}

class HelpBoardToggleButton : public engine::Component {
public:
    static constexpr const char* kFlag = "HelpBoardDescription";

    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::Toggle> toggleGuide;
    std::string toggleGuidePath;  // where the template keeps the toggle ("" for this object)

    void Start() override;
    void HelpBoardToggleButtonChange();
};
