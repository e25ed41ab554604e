/*
 * Fills the board once, in Start, from the hub, save, level and UI managers. The dungeon name on
 * the hub selects one of two boards; the other is hidden and its texts are left alone. Both
 * branches only choose the text for the area level, which is written after them from the same hub
 * value. Later changes in the managers do not reach a board that is already filled.
 */
#include "game/ui/PauseMenuBoardScript.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/MultipleDigits.h"
#include "game/ui/UIManeger.h"

// The template's names lead to the path strings, not to the references with the same names:
// "spCounter" fills spCounterPath, and Start resolves that path into the spCounter reference.
ENGINE_REGISTER(PauseMenuBoardScript) {
    r.Field("arenaBoardObj", &PauseMenuBoardScript::arenaBoardPath);
    r.Field("dungeonBoardObj", &PauseMenuBoardScript::dungeonBoardPath);
    r.Field("spCounter", &PauseMenuBoardScript::spCounterPath);
    r.Field("worldNameText", &PauseMenuBoardScript::worldNamePath);
    r.Field("worldLevelNumTextJP", &PauseMenuBoardScript::worldLevelPath);
    r.Field("towerNameTextJP", &PauseMenuBoardScript::towerNamePath);
    r.Field("towerLevelNumText", &PauseMenuBoardScript::towerLevelPath);
    r.Field("areaBattleName", &PauseMenuBoardScript::areaNamePath);
    r.Field("areaBattleLevel", &PauseMenuBoardScript::areaLevelPath);
}

namespace {
void SetText(engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
}  // namespace

// Without a translation manager the Japanese text itself is returned, so the label still shows
// something.
std::string PauseMenuBoardScript::Translate(const std::string& jp) {
    TranslattionManeger* tr = translattionManeger.Get();
    return tr ? tr->TranslationMessageToLocal(jp) : jp;
}

void PauseMenuBoardScript::Start() {
    if (engine::GameObject* o = engine::Find("TranslattionManeger"))
        translattionManeger = o->GetComponent<TranslattionManeger>();
    if (engine::GameObject* o = engine::Find("UIManeger")) uiManegerScript = o->GetComponent<UIManeger>();
    if (engine::GameObject* o = engine::Find("LevelManeger")) levelManegerScript = o->GetComponent<LevelManeger>();
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    engine::GameObject* arena = engine::ObjectPath::Lazy(this, arenaBoardObj, arenaBoardPath);
    engine::GameObject* dungeon = engine::ObjectPath::Lazy(this, dungeonBoardObj, dungeonBoardPath);
    GameMaster* hub = gameMasterScript.Get();
    UIManeger* ui = uiManegerScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    // Without the hub neither board is switched, and the texts and the SP counter keep what the
    // template gave them.
    if (!hub) return;
    engine::Text* level = nullptr;
    if (hub->nowPLayDungeonName == kArenaDungeon) {
        if (arena) arena->SetActive(true);
        if (dungeon) dungeon->SetActive(false);
        // Without a save manager an empty string goes through Translate instead of a stage name.
        SetText(engine::ObjectPath::Lazy(this, areaBattleName, areaNamePath),
                Translate(save ? save->ArenaBattleStageNameGet(hub->nowArenaStageNumber) : std::string()));
        level = engine::ObjectPath::Lazy(this, areaBattleLevel, areaLevelPath);
    } else {
        if (arena) arena->SetActive(false);
        if (dungeon) dungeon->SetActive(true);
        // The save manager gives the world's name already translated.
        SetText(engine::ObjectPath::Lazy(this, worldNameText, worldNamePath),
                save ? save->worldNameGet(hub->playWorldNumber) : std::string());
        // This is the level of the world, read from the save manager and 0 without one; the level
        // of the area comes from the hub below.
        SetText(engine::ObjectPath::Lazy(this, worldLevelNumTextJP, worldLevelPath),
                std::to_string(save ? save->WorldConditionLevelDataGet(hub->playWorldNumber) : 0));
        SetText(engine::ObjectPath::Lazy(this, towerNameTextJP, towerNamePath),
                Translate(ui ? ui->StageAreaNameGet(ui->SelectTowerNumber) : std::string()));
        level = engine::ObjectPath::Lazy(this, towerLevelNumText, towerLevelPath);
    }
    // A path that leads to no text leaves level null, and SetText then does nothing.
    SetText(level, std::to_string(hub->towerAreaLevel));
    if (MultipleDigits* sp = engine::ObjectPath::Lazy(this, spCounter, spCounterPath)) {
        sp->MultipleDigitsInitGray();
        // A missing level manager shows as 0 SP.
        sp->MultipleDigitsSet(levelManegerScript ? levelManegerScript->expSPpoint : 0);
    }
}
