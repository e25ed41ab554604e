#pragma once
// The component on every pause-page button template: the pause manager's
// operation its part line names and its button type. A press runs the
// template's extra call, then the pause manager's button run.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;
class PauseMenuManeger;

class PauseButtonScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::GameObject> miniMapManeger;
    engine::Ref<PauseMenuManeger> PauseMenuScript;
    std::string MethodString;
    std::string buttonType;
    bool stageSelectMiniMaiF = false;
    std::string optionMethodCall;  // set in the template: called by name on the pause manager first

    void Start() override;
    void OnDestroy() override;

    void MethodStringSet(std::string work, std::string btype);
    std::string MenuButtonType();
    void PushButton();
    // Makes a click of the button on this object press this script (once).
    void ListenToButton();

private:
    void FindManagers();
    int listener_ = -1;
};
