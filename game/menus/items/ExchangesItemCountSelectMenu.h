#pragma once
// The exchange's count board: price, count chosen, total and the soul coins
// owned, with plus and minus buttons that refuse a count the deal cannot take.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class GameMaster;

class ExchangesItemCountSelectMenu : public engine::Component {
public:
    engine::Ref<engine::Text> priceText, piecesText, totalCountText, allSCCountText;
    engine::Ref<engine::Button> plusButton, minusButton;
    int piecesItem = 0;
    int oldTag = -1;
    int oldItem = 9999999;
    engine::Color redCOl{1, 0, 0, 1};
    engine::Color blackCOl{0, 0, 0, 1};
    engine::Ref<GameMaster> gameMasterScript;
    std::string pricePath, piecesPath, totalPath, allSCPath, plusPath, minusPath;

    void Start() override;
    void Update() override;
    void PlusButtonPush();
    void MinusButtonPush();
    // c1 + 5 x c5 + 10 x c10 of the three soul coin items.
    int64_t TotalSCcalc();
    void BoardRefresh();

private:
    int Price();
    void Refuse(const char* reason);
};
