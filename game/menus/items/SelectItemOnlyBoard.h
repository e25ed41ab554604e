#pragma once
// The plainest item board: one item's translated name and description, filled
// when the board starts (whoever makes it sets `itemID` first).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class SelectItemOnlyBoard : public engine::Component {
public:
    int itemID = 0;
    engine::Ref<engine::Text> ContinueItemNameText;
    engine::Ref<engine::Text> ContinueitemDescriptionNameText;
    // Where the template names the texts (paths from this object).
    std::string namePath;
    std::string descriptionPath;

    void Start() override;
};
