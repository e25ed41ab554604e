#pragma once
// Put on the close button of every menu that the back key may close: when it
// starts (after the part has its name) it registers its object with the back-key service and, for a top
// menu, pushes its name on the stack of top menus.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MenuManeger;
class UIButtonScript;

class BackKeyInput : public engine::Component {
public:
    engine::Ref<MenuManeger> MenuManegerScript;
    engine::Ref<UIButtonScript> UIButtonScriptObj;
    bool topMenuButtonFlag = false;  // set in the template
    int CloseMethodType = 0;         // 0 press the menu button, 1 and 2 the detail menus' own returns

    void Start() override;
    void PushButton();
};
