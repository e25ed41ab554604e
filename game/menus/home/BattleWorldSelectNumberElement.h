#pragma once
// One page of the world selection: the world's number, level line, name and thumbnail.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BattleWorldSelectNumberElement : public engine::Component {
public:
    engine::Ref<engine::Text> worldNumberTxt;
    engine::Ref<engine::Text> worldLevelTxt;
    engine::Ref<engine::Text> worldNameTxt;
    engine::Ref<engine::Image> worldThumImage;
    int worldNumber = 0;
    std::string worldLevel;
    std::string worldName;
    std::string worldThum;  // the thumbnail's sprite path
    // Where the template keeps the texts and the image (paths from this object).
    std::string worldNumberTxtPath = "WorldNumber";
    std::string worldLevelTxtPath = "WorldLevel";
    std::string worldNameTxtPath = "WorldName";
    std::string worldThumImagePath = "WorldThum";

    // Writes the fields into the page.
    void Show();
};
