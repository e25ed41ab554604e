#pragma once
// The world selection's page view: the world under it follows its horizontal position.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;
class SaveManeger;
namespace engine {
class ScrollRect;
}

class BattleWorldSelectScrollView : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> PGrect;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;

    void Start() override;
    void ScrollViewPosition();
    // The world shown at horizontal position `x` (0 to 1) of `count` pages.
    static int WorldAt(float x, int count);
};
