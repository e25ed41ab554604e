// The world selection: paging through the worlds, fixing an open one as the
// play world, and raising a world's level to the player's with a world rune or
// setting it back to where it began. The play world is written to the store the
// moment it changes, so a relaunch starts in it even before the next full write.
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/ui/UIManeger.h"

// The selected world is read from the hub, checked against the save manager's world count and then
// acted on. Level changes take two steps: a first method puts the world on the blackboard and
// opens a yes/no menu, and a second reads it back, changes the level and makes that world the play
// world. Both changes end in WorldRuneUse, which rebuilds the stage lists and reopens the
// selection. Fixing a world needs no confirmation and leads to the home menu.
ENGINE_REGISTER(UIManeger) {
    r.Method("BattleWorldSlectMenuInit", &UIManeger::BattleWorldSlectMenuInit);
    r.Method("WorldNumberFixButton", &UIManeger::WorldNumberFixButton);
    r.Method("WorldChangeStageDataInit", &UIManeger::WorldChangeStageDataInit);
    r.Method("BattleWorldLevelUpYesNo", &UIManeger::BattleWorldLevelUpYesNo);
    r.Method("BattleWorldLevelUpYesNoWait", &UIManeger::BattleWorldLevelUpYesNoWait);
    r.Method("BattleWorldLevelReset", &UIManeger::BattleWorldLevelReset);
    r.Method("BattleWorldLevelresetYesNoWait", &UIManeger::BattleWorldLevelresetYesNoWait);
    r.Method("WorldRuneUseWorldLevelUp", &UIManeger::WorldRuneUseWorldLevelUp);
    r.Method("WorldLevelReset", &UIManeger::WorldLevelReset);
    r.Method("WorldRuneUse", &UIManeger::WorldRuneUse);
}

namespace {
constexpr const char* kWorldSelectScript = "WorldSelect";
constexpr const char* kWorldSelectColour = "#00E6C9FF";
constexpr int kWorldSelectMenuNumber = 9;
constexpr const char* kSubmitButton = "WorldSelectNumberSubmitButton(Clone)";
constexpr const char* kAccepted = "Pickup&Clicks13 - Mono";
constexpr const char* kRefused = "Pickup&Clicks20 - Mono";
constexpr float kConfirmationDelay = 0.3f;
constexpr float kWorldRedrawDelay = 0.5f;

// Worlds count from 0: with a maximum of 3, world 2 passes while 3 and -1 fail. Callers test this
// before asking the save manager about a world.
bool KnownWorld(const SaveManeger& save, int world) { return world >= 0 && world < save.selectWorldMaxCnt; }
}  // namespace

// Without a hub the answer is 0, which is a valid world number and not an error mark.
int UIManeger::SelectedWorld() const {
    const GameMaster* hub = gameMasterScript.Get();
    return hub ? static_cast<int>(hub->selectWorldValue) : 0;
}

// Does not check the number, so callers must have passed it through KnownWorld. The hub and the
// store are updated independently; if one is absent the other is still written.
void UIManeger::PlayWorldSet(int world) {
    if (GameMaster* hub = gameMasterScript.Get()) hub->playWorldNumber = world;
    if (SaveManeger* save = saveManegerScript.Get()) {
        save->Store().Save("PlayWorldNumber", world);
        save->FlushSave();
    }
}

void UIManeger::PlayUiSound(const char* sound) {
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(sound, transform()->Position());
}

void UIManeger::BattleWorldSlectMenuInit() {
    // The old number must be taken before the current one is overwritten: coming from menu 4, old
    // becomes 4 and current becomes 9.
    oldMenuNumber = nowMenuNumber;
    BackStageSelectMiniMapScaleOut();
    if (GameMaster* hub = gameMasterScript.Get()) hub->MainCameraBackGroundColorSet(kWorldSelectColour);
    nowMenuNumber = kWorldSelectMenuNumber;
    PoseBackdrop(nowMenuNumber);
    RunMenuScript(kWorldSelectScript);
}

void UIManeger::WorldNumberFixButton() {
    const int world = SelectedWorld();
    SaveManeger* save = saveManegerScript.Get();
    // The range test comes before the condition lookup, so an unknown number is never looked up. A
    // condition of 0 is refused like an unknown world.
    if (!save || !KnownWorld(*save, world) || save->WorldConditionDataGet(world) == 0) {
        PlayUiSound(kRefused);
        return;
    }
    PlayWorldSet(world);
    MenuButtonAllScaleOut(kSubmitButton);
    // The lists are rebuilt after the play world is set and before the home menu is started, so
    // that menu does not open on the lists of the former world.
    WorldChangeStageDataInit();
    StartRoutine(NextMenu("HomeMenuInit"));
}

// Repeats the list building of MainTitleSaveDataWait, so changes belong in both. Without a save
// manager the former lists stay.
void UIManeger::WorldChangeStageDataInit() {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    stageAreaNameBuffer = save->OpenStageAreaDataMakeInit();
    AllTowerCount = static_cast<int>(stageAreaNameBuffer.size()) - 1;
    arenaStageNameBuffer = save->OpenArenaStageDataMakeInit();
    AllArenaCount = static_cast<int>(arenaStageNameBuffer.size()) - 1;
    BattleArenaMapSet();
}

// The question is asked only if the world's level is strictly below the player's: world 10 and
// player 12 ask, while 12 and 12 show the message.
void UIManeger::BattleWorldLevelUpYesNo() {
    const int world = SelectedWorld();
    SaveManeger* save = saveManegerScript.Get();
    LevelManeger* levels = levelManegerScript.Get();
    if (!save || !levels || !KnownWorld(*save, world)) return;
    if (save->WorldConditionLevelDataGet(world) < levels->playerBaseLavel) {
        // The blackboard carries the world over the confirmation, because WorldRuneUseWorldLevelUp
        // reads it from there and not from the current selection.
        if (BlackBoard* board = Board()) board->selectWorldNo = world;
        MenuButtonAllScaleOut("dummy");
        StartRoutine(BattleWorldLevelUpYesNoWait());
        return;
    }
    ShortMessageWindowSet("レベルアップできません！",
                          "現在のワールドレベルよりプレイヤーレベルが低いため、レベルアップできません。");
}

// The pause lets the old buttons scale out before the question appears.
engine::Routine UIManeger::BattleWorldLevelUpYesNoWait() {
    co_await engine::Wait(kConfirmationDelay);
    RunMenuScript("BattleWorldLevelUpYesNo");
}

void UIManeger::BattleWorldLevelReset() {
    // The number is stored unchecked here; WorldLevelReset tests it before use.
    if (BlackBoard* board = Board()) board->selectWorldNo = SelectedWorld();
    MenuButtonAllScaleOut("dummy");
    StartRoutine(BattleWorldLevelresetYesNoWait());
}

engine::Routine UIManeger::BattleWorldLevelresetYesNoWait() {
    co_await engine::Wait(kConfirmationDelay);
    RunMenuScript("BattleWorldLevelResetYesNo");
}

// Sets the world's level to the player's own level, whatever the gap, for one rune. All checks
// come before the first change, so a refusal leaves level, play world and inventory as they were.
void UIManeger::WorldRuneUseWorldLevelUp() {
    BlackBoard* board = Board();
    SaveManeger* save = saveManegerScript.Get();
    LevelManeger* levels = levelManegerScript.Get();
    if (!board || !save || !levels || !KnownWorld(*save, board->selectWorldNo)) return;
    const int world = board->selectWorldNo;
    ItemManeger* items = itemManegerObj ? itemManegerObj->GetComponent<ItemManeger>() : nullptr;
    // A missing item manager and an unknown item name both give -1, and both are refused below.
    const int rune = items ? items->GetItemIDfromitemName(kWorldRuneItem) : -1;
    // The button hides without a rune, but a confirmation left open across a use
    // elsewhere must not raise a world for a rune that is gone.
    if (!items || rune < 0 || items->GetItemCountFromItemID(rune) <= 0) {
        engine::Log::Warning("UIManeger: a world level up with no world rune held; refused");
        PlayUiSound(kRefused);
        ShortMessageWindowSet("注意!", "世界のルーンを持っていません。");
        RunMenuScript(kWorldSelectScript);
        return;
    }
    // The conversion keeps the low 32 bits; a level of 120 passes unchanged.
    save->WorldConditionLevelValueDataSet(world, static_cast<int32_t>(static_cast<uint64_t>(levels->playerBaseLavel)));
    PlayUiSound(kAccepted);
    PlayWorldSet(world);
    items->WorldIncarnationCountPlus(world);
    items->ItemUse(rune, 1);
    // Both award conditions are cleared when a rune is spent. WorldLevelReset costs no rune and
    // leaves them alone.
    save->AwardConditionFlagSet(SaveManeger::kVornhollowRuneAward, false);
    save->AwardConditionFlagSet(SaveManeger::kUnderworldRuneAward, false);
    MenuButtonAllScaleOut("dummy");
    StartRoutine(WorldRuneUse());
}

// Puts back the level given by WorldInitLevelGet and, like the level-up, also makes this world the
// play world.
void UIManeger::WorldLevelReset() {
    BlackBoard* board = Board();
    SaveManeger* save = saveManegerScript.Get();
    if (!board || !save || !KnownWorld(*save, board->selectWorldNo)) return;
    const int world = board->selectWorldNo;
    save->WorldConditionLevelValueDataSet(world, save->WorldInitLevelGet(world));
    PlayUiSound(kAccepted);
    PlayWorldSet(world);
    MenuButtonAllScaleOut("dummy");
    StartRoutine(WorldRuneUse());
}

// Consumes nothing itself; the level-up has already used the rune, and the reset shares this
// ending. The lists are rebuilt before the script runs, so the selection opens on the new data.
engine::Routine UIManeger::WorldRuneUse() {
    co_await engine::Wait(kWorldRedrawDelay);
    WorldChangeStageDataInit();
    RunMenuScript(kWorldSelectScript);
}
