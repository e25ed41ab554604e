/*
 * Declares a component that turns the save data's worlds into pages under its own transform, all
 * copied from one shared template. Start builds them and the two private methods place the
 * content, both through the same calculation.
 */
#pragma once
// The content of the world selection's page view: one page per world, opened
// on the play world.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

class BattleWorldSelectNumberElement;
class GameMaster;
class SaveManeger;
class TranslattionManeger;
class UIManeger;

class BattleWorldSelectContentMain : public engine::Component {
public:
    // Step from one page to the next; it sets both the content's width and its shift, so it has to
    // match the width of the laid-out pages.
    static constexpr float kPageWidth = 500.0f;

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::GameObject> miniMapManeger;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    std::shared_ptr<const engine::Template> areaSelectNumberBoardObj;
    int areaCnt = 0;
    int work = 0;
    int towerNum = 0;
    // Fields of the world line being read, refilled for each world.
    std::vector<std::string> para;
    engine::Vector2 posWork{0, 0};
    std::string builder;
    engine::Ref<BattleWorldSelectNumberElement> workcomponent;

    void Start() override;

private:
    void OpenOnPlayWorld();
    engine::Routine OpenOnPlayWorldLater();
};
