#pragma once
// The board of one weapon or armour entry's three options: name, level, what
// the level gives and what the option does.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class GameMaster;

class OptionInformationBoard : public engine::Component {
public:
    static constexpr int kOptions = 3;

    // Per option k: name, level, level description, description (template paths
    // "OptionName1", "OptionLvText1", "OptionLvDescractionText1", "OptionDescractionText1", ...).
    std::array<engine::Ref<engine::Text>, kOptions> OptionName, OptionLvText, OptionLvDescractionText,
        OptionDescractionText;
    std::array<std::string, kOptions> namePath, levelPath, levelDescriptionPath, descriptionPath;
    std::vector<int> optionName;
    std::vector<int> optionLevel;
    engine::Ref<GameMaster> gameMasterScript;

    void OptionBoardInit(int equipNumber, int typeFlag);
};
