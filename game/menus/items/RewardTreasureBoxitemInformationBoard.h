#pragma once
// The board under the reward boxes: hidden until the boxes show what they hold
// (the show-item advert or the opening), then the previewed box's item.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class BlackBoard;
class GameMaster;
class ItemManeger;

class RewardTreasureBoxitemInformationBoard : public engine::Component {
public:
    engine::Ref<engine::Text> ContinueItemNameText;
    engine::Ref<engine::Text> ContinueitemDescriptionNameText;
    std::string namePath;
    std::string descriptionPath;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    int oldItemNum = -1;
    engine::Vector3 workZero{0, 0, 0};
    engine::Vector3 workOne{1, 1, 1};

    void Start() override;
    void Update() override;

private:
    void Show();
};
