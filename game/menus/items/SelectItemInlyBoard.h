#pragma once
// An item board with the number held beside the name and description.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class SelectItemInlyBoard : public engine::Component {
public:
    int itemID = 0;
    engine::Ref<engine::Text> ContinueItemNameText;
    engine::Ref<engine::Text> ContinueitemDescriptionNameText;
    engine::Ref<engine::Text> ContinueItemCountText;
    std::string namePath;
    std::string descriptionPath;
    std::string countPath;

    void Start() override;
};
