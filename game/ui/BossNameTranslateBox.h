#pragma once
// The boss's name in a box that also keeps the hub's UI manager; translated
// once when it starts.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;
class TranslattionManeger;
class UIManeger;

class BossNameTranslateBox : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;

    void Start() override;
};
