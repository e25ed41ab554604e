#pragma once
// The item menu's discard board: hidden until the list raises
// `GameMaster.DiscardButtonFlag`, then it shows the selected item and a count
// between 1 and what may be discarded (the stock in the all tag, else 1).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class GameMaster;

class ItemDiscardMenu : public engine::Component {
public:
    engine::Ref<engine::Image> ItemThumnail;
    engine::Ref<engine::Text> DiscardItemNameText;
    engine::Ref<engine::Text> DiscardItemCountText;
    engine::Ref<engine::GameObject> discoardMenuBoardObj;
    int discardItemCount = 1;
    std::string sb;  // the count text being built
    engine::Ref<GameMaster> gameMasterScript;
    std::string thumbnailPath, namePath, countPath, boardPath;

    void Start() override;
    void Update() override;
    void DiscardItemCountPlusPush();
    void DiscardItemCountPlusMinus();
    void ReturnButtonPush();
    void DescardButtonPush();
    int MaxCount();

private:
    void BoardOpen(GameMaster& hub);
    void BoardClose();
    void CountTextSet();
};
