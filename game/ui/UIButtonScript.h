#pragma once
// The component on every button template: the `UIManeger` operation its part
// line names and its button type. A press plays the button sound and calls the
// operation by name, at once or, for "menuScaleOut", after the menu has shrunk.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;
class UIManeger;

class UIButtonScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::GameObject> miniMapManeger;
    engine::Ref<UIManeger> UIManegerScript;
    std::string MethodString;
    std::string buttonType;
    bool stageSelectMiniMaiF = false;  // set in the template: shrink the selection mini maps on press
    std::string optionMethodCall;      // set in the template: an extra operation called at once on every press
    // The script line that placed the button ("UI/<script>:<line>"), for the log line of an unknown operation.
    std::string origin;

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
