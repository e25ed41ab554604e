#pragma once
// Binds the world selection's level-up button to the UI manager's level-up question.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UIManeger;

class UseWorldRuneButton : public engine::Component {
public:
    engine::Ref<UIManeger> uiManegerScript;

    void Start() override;
};
