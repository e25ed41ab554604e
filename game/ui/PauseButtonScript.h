#pragma once
// The component on every pause-page button template: the pause manager's
// operation its part line names and its button type. A press runs the
// template's extra call, then the pause manager's button run.
#include "game/ui/MenuButtonBase.h"

class PauseMenuManeger;

class PauseButtonScript : public MenuButtonBase {
public:
    engine::Ref<PauseMenuManeger> PauseMenuScript;

    void PushButton() override;

protected:
    void FindManagers() override;
};
