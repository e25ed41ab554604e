#pragma once
// The continue items held at a game over as a row of icon buttons; the first is
// chosen when the menu shows, and the last one pressed is the one the continue
// button uses (`GameMaster.itemPreviewNumberNow`).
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
class GameMaster;
class ItemManeger;

class GameOverContinueItemSelectMenu : public engine::Component {
public:
    static constexpr const char* kButtonTemplate = "UI/IconButtonTreasureBox";

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<engine::Image> pressButtonBack;
    std::shared_ptr<const engine::Template> contensButtonObj;
    engine::Ref<engine::Transform> contentObject;
    std::string contentObjectPath;  // where the template names the scroll content
    int itemCnt = 0;
    std::vector<int> itemList;

    void Start() override;
    void PressButtonImageSet(engine::Image* image);
};
