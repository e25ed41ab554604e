#pragma once
// The count over the reward boxes: how many are chosen of how many may be.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class BlackBoard;
class SaveManeger;
class StageResultManeger;
class SystemMessageManeger;

class RewardTreasureBoxNumberImage : public engine::Component {
public:
    engine::Ref<SystemMessageManeger> SystemMessageManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<StageResultManeger> StageResultManegerScript;
    engine::Ref<engine::Text> nowNumber;
    engine::Ref<engine::Text> totalNumber;
    std::string nowNumberPath;
    std::string totalNumberPath;

    void Start() override;
    void Update() override;
};
