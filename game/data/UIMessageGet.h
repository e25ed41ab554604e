#pragma once
// A text of menu templates that shows, when it starts, the translation of one of
// the UI manager's four free messages (filled by the menu-script word "setFreeMessage").
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;
class TranslattionManeger;
class UIManeger;

class UIMessageGet : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    int freeMessageNo = 0;

    void Start() override;
};
