#pragma once
// The attribute lesson's counter board: "now/target" and the attribute's name,
// as the lesson check leaves them on the flag board.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BlackBoard;
class GameMaster;
namespace engine {
class Text;
}

class TutorialAttributeCounter : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<engine::Text> counterText;
    engine::Ref<engine::Text> attributgeNameText;
    std::string countText;
    // Where the template names the two texts (paths from this object).
    std::string counterTextPath;
    std::string attributgeNameTextPath;

    void Start() override;
    void Update() override;
};
