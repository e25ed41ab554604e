/*
 * Fills a menu text once, at start: it finds the level and save managers, lets the save manager
 * set the equipped pieces' parameters, then joins three levels into one string. Nothing refreshes
 * the text afterwards.
 */
#include "game/data/PlayerLevelPrintBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/data/HudWidgetLink.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"

ENGINE_REGISTER(PlayerLevelPrintBoard) { r.Field("LevelNum", &PlayerLevelPrintBoard::levelNumObjectName); }

void PlayerLevelPrintBoard::Start() {
    engine::GameObject* levelObj = engine::Find("LevelManeger");
    levelManegerScript = levelObj ? levelObj->GetComponent<LevelManeger>() : nullptr;
    engine::GameObject* saveObj = engine::Find("SaveManeger");
    saveManegerScript = saveObj ? saveObj->GetComponent<SaveManeger>() : nullptr;
    if (!levelManegerScript) engine::Log::Error("PlayerLevelPrintBoard: no LevelManeger on \"LevelManeger\"");
    if (!saveManegerScript) engine::Log::Error("PlayerLevelPrintBoard: no SaveManeger on \"SaveManeger\"");
    // A text that is already set is kept; the layout's name is used just when there is none.
    if (!LevelNum) LevelNum = HudWidgetLink::ResolveText(*this, levelNumObjectName);

    // Has to stay ahead of the level reads below, because the string is built once from what the
    // level manager holds then.
    if (SaveManeger* save = saveManegerScript.Get()) {
        save->NowWeaponParameterSet();
        save->NowArmorParameterSet();
    }
    LevelManeger* levels = levelManegerScript.Get();
    if (!levels) return;
    // The builder is a member and keeps its old text, so it is emptied first. Levels 12, 30 and 25
    // give "12", "30" and "25" on three lines.
    builder.clear();
    builder += std::to_string(levels->playerBaseLavel);
    builder += '\n';
    builder += std::to_string(levels->playerAvanceWeaponLavel);
    builder += '\n';
    builder += std::to_string(levels->playerAvanceDeffenceLavel);
    HudWidgetLink::SetText(LevelNum.Get(), builder);
}
