#pragma once
// The exchange's confirmation board: the item, its price, the count and the total of the deal asked about.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class GameMaster;

class ExchangesItemOKBoard : public engine::Component {
public:
    engine::Ref<engine::Text> priceText, piecesText, totalCountText, itemNameText;
    engine::Ref<engine::Image> itemIconImage;
    engine::Ref<GameMaster> gameMasterScript;
    std::string pricePath, piecesPath, totalPath, namePath, iconPath;

    void Start() override;
};
