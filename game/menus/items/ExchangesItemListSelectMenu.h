#pragma once
// The exchange's item grid with its two tabs: buy (every item the exchange
// sells, owned or not) and sell (what the player may sell). The tab is held in
// `GameMaster.itemMenuSelectTag`, the selected item in `itemPreviewNumberNow`.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class Image;
class Template;
class Text;
}  // namespace engine
class GameMaster;
class ItemManeger;

class ExchangesItemListSelectMenu : public engine::Component {
public:
    static constexpr const char* kIconTemplate = "UI/IconButtonTreasureBox";
    static constexpr int kBuyTab = 0;
    static constexpr int kSellTab = 1;

    engine::Ref<engine::Text> tagName;
    engine::Ref<engine::Text> tagNameEN;
    engine::Ref<engine::GameObject> contentObject;
    std::shared_ptr<const engine::Template> contensButtonObj;
    engine::Ref<engine::Image> pressButtonBack;
    std::vector<engine::Ref<engine::Button>> tagButton;
    int setTagNumber = -1;
    std::vector<int> itemIDtagList;
    std::vector<int> itemIDwork;
    engine::Color workColor{0x00 / 255.0f, 0x79 / 255.0f, 0xC1 / 255.0f, 1};
    engine::Color workColor2{0x01 / 255.0f, 0x41 / 255.0f, 0x67 / 255.0f, 1};
    bool initFlag = false;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    std::string tagNamePath, tagNameENPath, contentObjectPath;
    std::vector<std::string> tagButtonPaths;

    void Start() override;
    void Update() override;
    void ExchangesSCtoItem();
    void ExchangesItemToSC();
    void InitTagSetting();
    void PressButtonImageSet(engine::Image* image);
    // The icons of the tab shown, in list order.
    std::vector<engine::GameObject*> Icons() const;

private:
    engine::Routine InitAfter(float seconds);
    void TabPush(int tab);
    void ListFill(int tab);
    void IconsBuild();
    engine::Ref<engine::GameObject> pressed_;
};
