#pragma once
// The boss's name on a menu, translated once when it starts.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;
class TranslattionManeger;

class BossNameText : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<TranslattionManeger> translattionManeger;

    void Start() override;
};
