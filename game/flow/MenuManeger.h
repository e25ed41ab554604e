#pragma once
// The back-key service on the object "MenuManeger": the device's back key
// (Escape on the desktop) presses the close button of the menu on top. Close
// buttons register themselves (`BackKeyInput`) by their object's name; top menus
// push their names on a stack. At most one back action per 0.8 s, none within
// 0.5 s after a close button registered.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BackKeyInput;
class UIManeger;

class MenuManeger : public engine::Component {
public:
    std::map<std::string, engine::Ref<BackKeyInput>> backKeyObject;
    std::vector<std::string> TopBackMenuObjectName;  // newest last
    float UpdateTime = -1;

    void Start() override;
    void Update() override;

    // False when the name is registered already (the first button stays).
    bool BackKeyMenuButtonSet(const std::string& name, BackKeyInput* menuButton);
    void BackKeyMenuTopButtonSet(std::string name);
    void BackKeyMenuButtonPush();
    void BackKeyMenuButtonPushBufferErase();
    void BackKeyMenuButtonReset();
    void BackKeyMenuBufferErase();
    void BackKeyMenuBufferEraseObjectName();

private:
    // A menu whose script lost lines may have lost its close button: the back key
    // then takes the back table's way, so it still leads somewhere.
    bool DamagedMenuBack();
    engine::Ref<UIManeger> uiManegerScript;
};
