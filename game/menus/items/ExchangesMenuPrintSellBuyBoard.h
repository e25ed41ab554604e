#pragma once
// Names the deal of the confirmation: item purchase or item selling, by the tab open.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class GameMaster;

class ExchangesMenuPrintSellBuyBoard : public engine::Component {
public:
    engine::Ref<engine::Text> message;
    engine::Ref<GameMaster> gameMasterScript;
    std::string messagePath;

    void Start() override;
};
