#pragma once
// An icon list of items on a menu part, in one of five modes set by the part:
// the continue items held (game over), a heal point's gift rolled now, the gift
// kept from that roll, the consumables held (pause menu), or else the current
// roll (a stage chest's).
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

class TreasureBoxItemListSelectMenu : public engine::Component {
public:
    static constexpr const char* kButtonTemplate = "UI/IconButtonTreasureBox";
    // The heal point's gift comes from one of five boss treasure rows from here.
    static constexpr int kHealPointFirstRow = 63;
    static constexpr int kHealPointRows = 5;

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<engine::Image> pressButtonBack;
    bool gameOverFlag = false;
    bool healingPointFlag = false;
    bool healingAfterPointFlag = false;
    bool pauseMenuItemFlag = false;
    std::shared_ptr<const engine::Template> contensButtonObj;
    engine::Ref<engine::Transform> contentObject;
    std::string contentObjectPath;
    int itemCnt = 0;
    std::vector<int> itemList;

    void Start() override;
    void PressButtonImageSet(engine::Image* image);

private:
    std::vector<int> ListChoose(ItemManeger& items, BlackBoard* board);
};
