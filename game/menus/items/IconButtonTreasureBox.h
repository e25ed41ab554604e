#pragma once
// One item icon of the small item lists (the continue items of a game over, the
// treasure and stock lists): a press makes its item the previewed one, draws it
// pressed and the button pressed before it white again.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Template;
}  // namespace engine
class AudioManeger;
class GameMaster;
class GameOverContinueItemSelectMenu;
class SaveManeger;
class TreasureBoxItemListSelectMenu;

class IconButtonTreasureBox : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    // The list that made the button (one of them).
    engine::Ref<TreasureBoxItemListSelectMenu> TreasureBoxItemListSelectMenuScript;
    engine::Ref<GameOverContinueItemSelectMenu> GameOverContinueItemSelectMenuScript;
    int itemID = 0;
    std::string iconImageData;  // the item's 2D icon
    engine::Ref<engine::Image> iconImage;
    std::string iconImagePath;  // where the template names it
    engine::Color pressColor{1, 0, 0, 1};
    engine::Vector3 zeroWork{0, 0, 0};

    void IconInit();
    void IcomButtonPress();
    void IconButtonPush();
    // The image drawn pressed (and white again): the button's own.
    engine::Image* ButtonImage();

    // The list build both lists share: one button from `tpl` under `content` per
    // item, each told its owner by `own`; the first is drawn pressed and its item
    // previewed. Answers the first button's image (null for no buttons).
    static engine::Image* ListBuild(engine::World& world, const engine::Template& tpl, engine::Transform* content,
                                    const std::vector<int>& ids, GameMaster* hub,
                                    const std::function<void(IconButtonTreasureBox&)>& own);
};
