#pragma once
// The eight closed reward boxes of a result: the boss reward (padded with SP
// bags) dealt into them in a random order, and the choice of as many boxes as
// the stage rank allows, oldest choice dropped first when one more is chosen.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Template;
}  // namespace engine
class BlackBoard;
class GameMaster;
class ItemManeger;
class RewardTreasureBoxIconButtonTreasureBox;
class StageResultManeger;

class RewardTreasureBoxItemListSelectMenu : public engine::Component {
public:
    static constexpr const char* kButtonTemplate = "UI/RewardTreasureBoxIconButtonTreasureBox";
    // What a box beyond the roll holds: an SP bag.
    static constexpr int kSpBagItemID = 74;

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<StageResultManeger> StageResultManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<engine::Image> pressButtonBack;
    std::shared_ptr<const engine::Template> contensButtonObj;
    engine::Ref<engine::Transform> contentObject;
    std::string contentObjectPath;
    int itemCnt = 0;
    std::vector<int> itemList;
    std::array<engine::Ref<RewardTreasureBoxIconButtonTreasureBox>, 8> buttonScript;
    std::string treasureBoxCloseImage;
    std::string treasureBoxNoitemImage;
    int cash = 0;
    int index = 0;

    void Start() override;
    void pushCountPlus(int id);
    void pushCountMinus(int id);
    bool pushNUmberCheck(int id);
};
