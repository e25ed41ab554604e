#pragma once
// The world selection's information box: the world under the page view, open
// or sealed, its level, the item that opens it and the names of its dungeons,
// with the level-up and reset buttons shown where they can act.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

class GameMaster;
class ItemManeger;
class SaveManeger;
class TranslattionManeger;
namespace engine {
class RectTransform;
}

class BattleWorldSelectInformationBox : public engine::Component {
public:
    using TemplateRef = std::shared_ptr<const engine::Template>;

    TemplateRef SystemMessageBoxHeaderElementObj;
    TemplateRef SystemMessageBoxTextElementObj;
    TemplateRef WorldRuneUseMessageObj;
    TemplateRef WorldRuneUseButtonObj;
    engine::Ref<engine::GameObject> worldLevelUpButton;
    engine::Ref<engine::GameObject> worldLevelResetButton;
    engine::Ref<engine::RectTransform> contentsObj;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Vector3 work1{0, 0, 0};
    engine::Ref<engine::GameObject> obj;
    std::vector<std::string> para, para2, para3;
    bool setFlag = false;
    int selectOld = 0;
    std::string builder;
    // Where the template keeps the two buttons and the scrolled contents.
    std::string worldLevelUpButtonPath = "WorldLevelUpButton";
    std::string worldLevelResetButtonPath = "WorldLevelResetButton";
    std::string contentsObjPath = "Viewport/Contents";

    void Awake() override;
    void Start() override;
    void Update() override;
    void SystemMessageBoxInit();

    // Fills the box for world `w`.
    void Fill(int w);

private:
    engine::Routine FillLater(float seconds);
    engine::Routine ContentsToTop();
    void AddLine(const TemplateRef& element, const std::string& text);
    void ShowButton(engine::GameObject* button, bool shown);
    std::string T(const std::string& jp);
    int SelectedWorld() const;
};
