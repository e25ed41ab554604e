#pragma once
// One reward box: closed until the show-item advert or the opening reveals it,
// chosen and unchosen by presses before the opening, and afterwards only a way
// to preview what it held.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class AudioManeger;
class BlackBoard;
class GameMaster;
class RewardTreasureBoxItemListSelectMenu;
class SaveManeger;

class RewardTreasureBoxIconButtonTreasureBox : public engine::Component {
public:
    // Seconds from the reveal being allowed to the box showing its content.
    static constexpr float kRevealDelay = 1.5f;

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    std::string treasureBoxCloseImage;
    std::string treasureBoxNoitemImage;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<RewardTreasureBoxItemListSelectMenu> rewardTreasureBoxItemListSelectMenuScript;
    int itemID = 0;
    std::string iconImageData;
    engine::Ref<engine::Image> iconImage;
    std::string iconImagePath;
    bool pushFlag = false;
    int buttonID = 0;
    engine::Color pressColor{1, 0, 0, 1};
    bool showItemFlag = false;
    engine::Ref<engine::Button> button;
    engine::Vector3 workZero{0, 0, 0};
    float delayTime = 0;

    void Update() override;
    void IconInit();
    void IconButtonPush();
    void IcomButtonPress();
    void IcomButtonReset();

private:
    engine::Image* Icon();
};
