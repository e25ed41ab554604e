#pragma once
// Binds the world selection's reset button to the UI manager's reset question.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UIManeger;

class WorldLevelResetButton : public engine::Component {
public:
    engine::Ref<UIManeger> uiManegerScript;

    void Start() override;
};
