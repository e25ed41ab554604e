#pragma once
// The component on every button template: the `UIManeger` operation its part
// line names and its button type. A press plays the button sound and calls the
// operation by name, at once or, for "menuScaleOut", after the menu has shrunk.
#include <string>

#include "game/ui/MenuButtonBase.h"

class UIManeger;

class UIButtonScript : public MenuButtonBase {
public:
    engine::Ref<UIManeger> UIManegerScript;
    // The script line that placed the button ("UI/<script>:<line>"), for the log line of an unknown operation.
    std::string origin;

    void PushButton() override;

protected:
    void FindManagers() override;
};
