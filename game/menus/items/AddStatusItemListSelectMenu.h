#pragma once
// The target or material list of an add-status screen: one icon per saved
// entry of its kind; once built it copies its choice into the flag board.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

class AudioManeger;
class BlackBoard;
class GameMaster;
class ItemManeger;
class SaveManeger;
class TranslattionManeger;
class UIManeger;
namespace engine {
class Image;
}

class AddStatusItemListSelectMenu : public engine::Component {
public:
    static constexpr const char* kIconTemplate = "UI/AddStatusIconButton";

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<TranslattionManeger> translattionManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    std::string contentObjectPath;
    engine::Ref<engine::GameObject> contentObject;
    std::shared_ptr<const engine::Template> contensButtonObj;
    int selectMaterialNumber = 0;  // 0 target list, 1 material list
    int selectCategoryNumber = 0;  // 0 weapons, 1 armour
    engine::Ref<engine::Image> pressButtonBack;
    int setCounter = 0;
    int tagNumber = 0;
    std::vector<int> itemIDtagList;
    std::vector<int> itemIDwork;
    bool upDateFlag = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void PressButtonImageSet(engine::Image* image);
    // Builds the icons at once (the list does it 0.2 s after it starts).
    void ListBuild();

private:
    engine::Routine ListStart();
};
