#pragma once
// A text of the menus that shows three lines when it starts: the base level,
// the equipped weapon's level and the equipped armour's level.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class LevelManeger;
class SaveManeger;

class PlayerLevelPrintBoard : public engine::Component {
public:
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    // The text: the descendant the layout names, else the board's own object.
    engine::Ref<engine::GameObject> LevelNum;
    std::string builder;
    // Layout field "LevelNum": the name of the descendant that carries the text.
    std::string levelNumObjectName;

    void Start() override;
};
