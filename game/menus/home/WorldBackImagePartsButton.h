#pragma once
// One world sign: "WORLD" and the play world's number, its name and level
// line, redrawn when the language changes. Tapping it opens the world selection
// once the tower selection allows it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameMaster;
class SaveManeger;
class TranslattionManeger;
class UIManeger;
namespace engine {
class Image;
class Text;
}  // namespace engine

class WorldBackImagePartsButton : public engine::Component {
public:
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<GameMaster> gameMasterScript;
    int worldNumber = 0;
    engine::Ref<engine::Image> WorldThum;
    engine::Ref<engine::Text> WorldText;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> WorldnameText;
    std::string builder;
    bool startFlag = false;
    int countryOld = 0;
    // Where the sign template keeps its texts (paths from this object).
    std::string WorldTextPath = "WorldText";
    std::string LevelTextPath = "LevelText";
    std::string WorldnameTextPath = "WorldnameText";

    void Awake() override;
    void Start() override;
    void Update() override;
    void WorldSelectMenuStart();
    void WorldBackImagePartsInit();
    void BoardSet();
};
