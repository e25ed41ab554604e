#pragma once
// A text that shows the SP wallet with digit grouping, refreshed every frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class LevelManeger;

class SpNumTextSet : public engine::Component {
public:
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<engine::GameObject> spTextBox;  // its own text

    void Start() override;
    void Update() override;
};
