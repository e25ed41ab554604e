#pragma once
// What the menu and pause-page button components share: the operation their
// part line names, the button type, the template's extra call, and listening
// to the button on their object. Each calls its own manager on a press.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;

class MenuButtonBase : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::GameObject> miniMapManeger;
    std::string MethodString;
    std::string buttonType;
    bool stageSelectMiniMaiF = false;  // set in the template: shrink the selection mini maps on press
    std::string optionMethodCall;      // set in the template: an extra operation called at once on every press

    void Start() override;
    void OnDestroy() override;

    void MethodStringSet(std::string work, std::string btype);
    std::string MenuButtonType();
    virtual void PushButton() = 0;
    // Makes a click of the button on this object press this script (once).
    void ListenToButton();

protected:
    // The hub and the mini maps; the derived button adds its manager.
    virtual void FindManagers();

private:
    int listener_ = -1;
};
