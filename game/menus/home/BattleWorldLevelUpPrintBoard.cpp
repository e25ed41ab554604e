/*
 * Writes two level texts once, in Start, for the world number that BlackBoard holds at that
 * moment. The current level comes from the save data; the level after a yes comes from the save
 * data or from LevelManeger, depending on levelResetFlag.
 */
#include "game/menus/home/BattleWorldLevelUpPrintBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"

ENGINE_REGISTER(BattleWorldLevelUpPrintBoard) {
    // The registered names set the path strings, not the Text links of the same name;
    // ObjectPath::Lazy gets both.
    r.Field("originalLevel", &BattleWorldLevelUpPrintBoard::originalLevelPath);
    r.Field("uplLevel", &BattleWorldLevelUpPrintBoard::uplLevelPath);
    r.Field("levelResetFlag", &BattleWorldLevelUpPrintBoard::levelResetFlag);
}

void BattleWorldLevelUpPrintBoard::Start() {
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* o = gameMasterObj.Get()) gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    if (engine::GameObject* o = engine::Find("LevelManeger")) levelManegerScript = o->GetComponent<LevelManeger>();
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    // The world number and its levels both come from here, so without either one neither text is
    // touched.
    if (!board || !save) return;
    const int v = board->selectWorldNo;
    if (auto* t = engine::ObjectPath::Lazy(this, originalLevel, originalLevelPath))
        t->SetText(std::to_string(save->WorldConditionLevelDataGet(v)));
    // Stays empty when no reset is asked for and LevelManeger is missing, which blanks the second
    // text.
    std::string after;
    if (levelResetFlag) after = std::to_string(save->WorldInitLevelGet(v));
    else if (LevelManeger* levels = levelManegerScript.Get()) after = std::to_string(levels->playerBaseLavel);
    if (auto* t = engine::ObjectPath::Lazy(this, uplLevel, uplLevelPath)) t->SetText(after);
}
