// Carrying the player into a play and out of it: the start of a tower area or an
// arena, the continue after a game over, the move through a portal to the next
// area and the return to the top with the saved state written. The hub does the
// real work of a mode start; these are the waits and fades around it.
//
// One play at a time: a start asked for while another start, a play, a move or a
// return is under way is refused, and so is a second return to the top.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextUtil.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/TapControll.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/UIManeger.h"

// Starts, portal moves and the return to the top each raise a flag of their own (playStarting_,
// areaMoving_, playLeaving_), wait in a routine behind the fade, and lower the flag just before
// handing over. Manager handles are fetched again after waits, since their objects may have gone
// in the meantime. A tower start takes folder, level and area from one comma-separated row of
// stageAreaNameBuffer, chosen by SelectTowerNumber and the slider. The continue has no routine
// here: it runs straight through to the hub's ContinueGameInit.
ENGINE_REGISTER(UIManeger) {
    r.Method("TowerModeGameStartNormal", &UIManeger::TowerModeGameStartNormal);
    r.Method("TowerModeGameStartRtn", &UIManeger::TowerModeGameStartRtn);
    r.Method("gameStartInit", &UIManeger::gameStartInit);
    r.Method("ArenaModeGameStartPush", &UIManeger::ArenaModeGameStartPush);
    r.Method("ArenaGameStartInit", &UIManeger::ArenaGameStartInit);
    r.Method("ArenaStageAreaNameGet", &UIManeger::ArenaStageAreaNameGet);
    r.Method("ItemUseGameContinue", &UIManeger::ItemUseGameContinue);
    r.Method("GameOverToContinue", &UIManeger::GameOverToContinue);
    r.Method("GameContinueButtonpush", &UIManeger::GameContinueButtonpush);
    r.Method("ItemUseEffectStart", &UIManeger::ItemUseEffectStart);
    r.Method("NextAreaMove", &UIManeger::NextAreaMove);
    r.Method("NextAreaRestart", &UIManeger::NextAreaRestart);
    r.Method("GameTopMenuRestart", &UIManeger::GameTopMenuRestart);
}

namespace {
constexpr std::size_t kTowerFolderField = 1;
constexpr std::size_t kTowerLevelField = 2;
constexpr std::size_t kFirstAreaField = 3;
constexpr const char* kTopMenu = "TopMenu";
constexpr const char* kRandomBossArea = "RandomBossArea";
constexpr const char* kTopColour = "#00E6C9FF";

// Area names sit in every second field from field 3 on: area 0 is field 3, area 1 field 5, area 2
// field 7. A negative area counts as area 0.
std::size_t AreaField(int area) { return kFirstAreaField + 2 * static_cast<std::size_t>(std::max(area, 0)); }

// Returns a copy, unlike a reference into the row, because callers may pass a temporary vector
// that is gone once the call ends.
std::string FieldOf(const std::vector<std::string>& f, std::size_t i) { return i < f.size() ? f[i] : std::string(); }
}  // namespace

// --- The tower and area chosen ------------------------------------------------------------------------

int UIManeger::AreaIndexFromSlider() const {
    // In single precision, as the slider gives it: the slider's top (1) is area 0.
    const float step = 1.0f / static_cast<float>(AreaSelectMinimapCnt);
    // With four areas the step is 0.25: slider 1 gives 0, slider 0.5 gives 2, and slider 0 gives
    // 4, which is one past the end and is pulled back to 3 below.
    const float q = (1.0f - SelectAreaValue) / step;
    // A value that is not finite picks area 0. The clamp comes before the cast because converting
    // a float outside the range of int is undefined.
    int a = std::isfinite(q) ? static_cast<int>(std::clamp(q, -1e6f, 1e6f)) : 0;
    if (a >= AreaSelectMinimapCnt) a = a - 1;
    // Catches a slider above 1, and also a count of 0, where the line above has just turned 0 into
    // -1.
    if (a <= 0) a = 0;
    return a;
}

// An empty result means the row does not exist, either because the number is out of range or
// because the row is the "EOF" marker; callers test for that. `what` only names the caller in the
// warning.
std::vector<std::string> UIManeger::TowerRowFields(int num, const char* what) {
    std::vector<std::string> out;
    if (num < 0 || num >= static_cast<int>(stageAreaNameBuffer.size()) || stageAreaNameBuffer[num] == "EOF") {
        engine::Log::Warning("UIManeger: ", what, " of tower row ", num, ", which the open tower list (",
                             stageAreaNameBuffer.size(), " rows) does not have");
        return out;
    }
    for (std::string_view f : engine::TextUtil::Split(stageAreaNameBuffer[num], ',')) out.emplace_back(f);
    return out;
}

// Gives an empty string when either the row or the area is missing, so the caller cannot tell the
// two apart.
std::string UIManeger::AreaNameFolderNameGet(int num, int area) {
    return FieldOf(TowerRowFields(num, "AreaNameFolderNameGet"), AreaField(area));
}

// The reverse of AreaField: a name found in field 7 gives 2. The match must be exact, and -1 means
// that the row is missing or has no such area.
int UIManeger::TowerAreaNumberGet(int towerNum, std::string areaName) {
    const std::vector<std::string> f = TowerRowFields(towerNum, "TowerAreaNumberGet");
    for (std::size_t k = 0; AreaField(static_cast<int>(k)) < f.size(); ++k)
        if (f[AreaField(static_cast<int>(k))] == areaName) return static_cast<int>(k);
    return -1;
}

// --- Starting a tower area -------------------------------------------------------------------------------

void UIManeger::TowerModeGameStartNormal() {
    GameMaster* hub = gameMasterScript.Get();
    // Tested before anything is read or faded, so a refused press leaves the menu as it was.
    if (PlayTransitionRunning() || (hub && hub->isGamePlay)) {
        engine::Log::Warning("UIManeger: a play is already under way; the tower start is ignored");
        return;
    }
    const int a = AreaIndexFromSlider();
    const std::vector<std::string> f = TowerRowFields(SelectTowerNumber, "TowerModeGameStartNormal");
    if (f.empty()) return;
    SaveManeger* save = saveManegerScript.Get();
    // Folder and area name joined without a separator. gameStartInit passes the same key to
    // ClearStageUpdate, so the two must go on being built alike.
    const std::string areaKey = FieldOf(f, kTowerFolderField) + FieldOf(f, AreaField(a));
    // Area 0 is open to everyone, while any other needs a non-zero record under its key. Without a
    // save manager only area 0 can be started.
    if (a == 0 || (save && save->ClearStageDataGet(areaKey) != 0)) {
        MenuButtonAllScaleOut("dummy");
        TowerModeGameStartRtn();
        return;
    }
    ShortMessageWindowSet("注意!", "プレイしたことのないエリアは選択できません。");
}

// Registered for direct calls as well, which skip the area check above; the flag still keeps a
// second call from starting a second routine.
void UIManeger::TowerModeGameStartRtn() {
    if (playStarting_) return;
    playStarting_ = true;
    CoverFade(1.0f, 0.8f);
    StartRoutine(gameStartInit());
}

// Waits 1 s in all, or 4 s when the boost check runs, so the 0.8 s cover fade has ended before the
// play is set up.
engine::Routine UIManeger::gameStartInit() {
    BackStageSelectMiniMapScaleOut();
    co_await engine::Wait(0.5);
    if (BlackBoard* board = Board(); board && board->BoostChanceSPgetDouble != 0) {
        BoostChanceSPGetDoubleCheck();
        co_await engine::Wait(3.0);
    }
    co_await engine::Wait(0.5);
    // Slider and row are read afresh after the wait instead of being handed over by the press, so
    // the values at this moment decide what starts.
    const int a = AreaIndexFromSlider();
    const std::vector<std::string> f = TowerRowFields(SelectTowerNumber, "gameStartInit");
    GameMaster* hub = gameMasterScript.Get();
    if (f.empty() || !hub) {
        // Nothing to start: the menus come back into view.
        playStarting_ = false;
        CoverFade(0.0f, 0.5f);
        co_return;
    }
    SelectAreaNumber = a;
    const std::string dungeon = FieldOf(f, kTowerFolderField);
    const std::string area = FieldOf(f, AreaField(a));
    if (SaveManeger* save = saveManegerScript.Get()) save->ClearStageUpdate(dungeon + area);
    nowMenuNumber = kInBattleMenuNumber;
    // Only the records are dropped here; this line destroys no part object.
    menuSetObject.clear();
    // isGamePlay goes up before playStarting_ comes down, so one of the two is set throughout the
    // handover and another start stays refused.
    hub->isGamePlay = true;
    hub->waveModeFlag = 1;
    playStarting_ = false;
    // A level field that is missing or not a number is passed on as 0.
    hub->SurvivalModeStart(dungeon, area, engine::TextUtil::ParseInt32Or(FieldOf(f, kTowerLevelField), 0));
}

// --- Starting an arena --------------------------------------------------------------------------------------

void UIManeger::ArenaModeGameStartPush() {
    GameMaster* hub = gameMasterScript.Get();
    if (PlayTransitionRunning() || (hub && hub->isGamePlay)) {
        engine::Log::Warning("UIManeger: a play is already under way; the arena start is ignored");
        return;
    }
    // Raised before the fade and the routine, so a second press during the wait is turned away by
    // the check above. No area has to be validated for an arena.
    playStarting_ = true;
    CoverFade(1.0f, 0.8f);
    StartRoutine(ArenaGameStartInit());
}

// Keeps the same timing as the tower start: 1 s, or 4 s with the boost check.
engine::Routine UIManeger::ArenaGameStartInit() {
    co_await engine::Wait(0.5);
    if (BlackBoard* board = Board(); board && board->BoostChanceSPgetDouble != 0) {
        BoostChanceSPGetDoubleCheck();
        co_await engine::Wait(3.0);
    }
    co_await engine::Wait(0.5);
    nowMenuNumber = kInBattleMenuNumber;
    menuSetObject.clear();
    // Lowered before the hub is tested; otherwise a missing hub would leave the flag up and later
    // starts refused.
    playStarting_ = false;
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) co_return;
    hub->isGamePlay = true;
    hub->waveModeFlag = 1;
    hub->ArenaModeGameStart();
}

// --- The continue -----------------------------------------------------------------------------------------------

void UIManeger::ItemUseGameContinue() {
    GameMaster* hub = gameMasterScript.Get();
    // The item is the one last previewed in the hub, or number 0 when there is no hub.
    const int chosen = hub ? hub->itemPreviewNumberNow : 0;
    // Stays null when there is no ItemManeger. The stock test and the use of the item are then
    // both skipped, and the continue goes ahead.
    ItemManeger* held = nullptr;
    if (engine::GameObject* items = itemManegerObj.Get()) held = items->GetComponent<ItemManeger>();
    // A stock can run out between the list and the press (and a script may call
    // the continue with no list at all): without the item there is no continue,
    // and the game-over menu comes back so the player can still choose.
    if (held && held->GetItemCountFromItemID(chosen) <= 0) {
        engine::Log::Warning("UIManeger.ItemUseGameContinue: item ", chosen, " is not held; no continue");
        ShortMessageWindowSet("注意!", "このアイテムはもう持っていません。");
        engine::EventLog::Emit("continue refused");
        // Picks which game-over menu returns: the one offering an item needs recoverItemUse to be
        // on and at least one continue item still in the list.
        const bool another = hub && hub->recoverItemUse &&
                             !held->GetItemListFromItemCategoryPeace(GameMaster::kContinueItemCategory,
                                                                     GameMaster::kContinueItemSubCategory)
                                  .empty();
        MenuPartsRead(another ? "GameOverMenu" : "GameOverMenuNoContinueItem");
        MenuPartsInit();
        return;
    }
    // Reached only once the refusal is ruled out, so a refused continue is not counted in the
    // stage result.
    if (hub)
        if (StageResultManeger* result = hub->StageResultManegerScript.Get()) result->ContinueItemUseEvaluate();
    if (held) {
        // The item's own method is called first, and then exactly one is taken from the stock.
        held->ItemUseCallMethod(chosen);
        held->ItemUse(chosen, 1);
    }
    GameOverToContinue();
}

// Undoes the game-over look step by step: the area's music, the player display, the dark cover.
// The hub resumes the play last. No item is tested or spent here, so any such check belongs in the
// caller.
void UIManeger::GameOverToContinue() {
    GameMaster* hub = gameMasterScript.Get();
    if (AudioManeger* audio = audioManegerScript.Get(); audio && hub) audio->BGMPlay(hub->BGMname);
    if (engine::GameObject* hud = parameterCanvasObj.Get()) {
        auto* group = hud->GetComponent<engine::CanvasGroup>();
        // The fade needs a group to act on, so one is added if the canvas has none. It runs from
        // the present alpha to 1 in 0.3 s.
        if (!group) group = hud->AddComponent<engine::CanvasGroup>();
        engine::Tween::Fade(
            group, [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, 1.0f, 0.3f);
    }
    CoverColour({0, 0, 0, 0}, 0.2f);
    if (engine::GameObject* cover = gameOverFadeBackImage.Get()) cover->SetActive(false);
    if (hub) hub->ContinueGameInit();
}

void UIManeger::GameContinueButtonpush() { GameOverToContinue(); }

void UIManeger::ItemUseEffectStart() {
    if (engine::GameObject* items = itemManegerObj.Get())
        if (auto* stock = items->GetComponent<ItemManeger>()) stock->ItemUseEffect();
}

// --- Through a portal -----------------------------------------------------------------------------------------------

void UIManeger::CameraFocusReset() {
    // Each link is tested in turn; if the hub, its camera or the follow component is missing, the
    // view stays as it is. The dialogs use this too when they close.
    if (GameMaster* hub = gameMasterScript.Get())
        if (engine::GameObject* cam = hub->mainCameraObj.Get())
            if (auto* follow = cam->GetComponent<ThirdPersonCamera>()) follow->ObjectFocusViewReset();
}

// The search by name runs only while the handle is empty, and the result is kept for later calls.
// Callers must expect null.
MiniMapManeger* UIManeger::MiniMaps() {
    if (!miniMapManeger) miniMapManeger = engine::Find("MiniMapManeger");
    engine::GameObject* o = miniMapManeger.Get();
    return o ? o->GetComponent<MiniMapManeger>() : nullptr;
}

void UIManeger::NextAreaMove() {
    // A move is refused during another move and also during the return to the top, since both
    // clear the field.
    if (areaMoving_ || playLeaving_) return;
    areaMoving_ = true;
    GameMaster* hub = gameMasterScript.Get();
    // Has to come before NextAreaRestart, which overwrites the hub's current names; later the
    // walked map would be filed under the area being entered.
    if (hub && saveManegerScript) saveManegerScript->WalkMinimapDataSave(hub->NowPlayTowerAndAreaNameGet());
    if (BlackBoard* board = Board()) ++board->nowRandomDungeonAreaNo;
    CameraFocusReset();
    if (TapControll* tap = HeroineTap()) tap->TapOKflagSet();
    // Play is marked as stopped for the length of the move.
    if (hub) hub->isGamePlay = false;
    StartRoutine(NextAreaRestart());
}

engine::Routine UIManeger::NextAreaRestart() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    // Records the area being left, so it must run while the hub still holds the old names; the
    // next block replaces them.
    if (hub && save) {
        save->ClearStageUpdate(hub->NowPlayTowerAndAreaNameGet());
        save->AllRoomClearCheck();
        save->AllTowerAreaClearCheck(hub->nowPLayDungeonName);
    }
    if (hub) {
        hub->nowPLayDungeonName = nextDungeonName;
        hub->nowPlayAreaName = nextAreaName;
    }
    // The field is cleared only after this half-second fade to black, so the player does not see
    // it vanish.
    CoverColour({0, 0, 0, 1}, 0.5f);
    co_await engine::Wait(0.5);
    if (EffectManeger* effects = effectManegerScript.Get()) effects->InfoPartsHide();
    FieldObjectDestroy();
    hub = gameMasterScript.Get();
    save = saveManegerScript.Get();
    // A portal can lead out of the tower: "TopMenu" in place of a dungeon name means leaving. The
    // wait matches the half-second volume fade, and areaMoving_ is lowered first so that the exit
    // does not run while a move is still marked.
    if (nextDungeonName == kTopMenu) {
        if (AudioManeger* audio = audioManegerScript.Get()) audio->StartRoutine(audio->MasterVolumeFadeOut(0.5f));
        co_await engine::Wait(0.5);
        areaMoving_ = false;
        GameOverExitButtonPush();
    } else {
        if (BlackBoard* board = Board()) ++board->pet01appearBattleCount;
        // The random boss area is not written to the save and is given index 1 directly, with no
        // search in the tower row.
        if (nextAreaName == kRandomBossArea) {
            SelectAreaNumber = 1;
        } else {
            if (save) save->ClearStageUpdate(nextDungeonName + nextAreaName);
            // Becomes -1 when the new area is not in the chosen row.
            SelectAreaNumber = TowerAreaNumberGet(SelectTowerNumber, nextAreaName);
        }
        areaMoving_ = false;
        if (hub) hub->DungeonPlayinit(nextDungeonName, nextAreaName);
    }
    // PortalMessageInit raised this flag, and it stays up through the whole move, so no other
    // question can open in between.
    doubleCheckFlag = false;
    BlackBoard* board = Board();
    // Automatic walking is taken up again only after the new area has been set up, and the board's
    // display flag is made to agree with the saved setting.
    if (save && save->AutoMoveFlag) {
        if (TapControll* tap = HeroineTap()) tap->AutoNavigationControllerButtonScriptCall();
        if (board) board->autoNavigationDispFlag = true;
    } else if (board) {
        board->autoNavigationDispFlag = false;
    }
}

// --- Back to the top ------------------------------------------------------------------------------------------------

engine::Routine UIManeger::GameTopMenuRestart() {
    // The clear menu's exit and the pause menu's exit may both ask: the top is rebuilt once.
    if (playLeaving_) co_return;
    playLeaving_ = true;
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (hub && save)
        if (const StageResultManeger* result = hub->StageResultManegerScript.Get()) {
            // Time that is not finite counts as 0, and the rest is held between 0 and 2 to the
            // power of 30 before the cast, so the whole number cannot overflow. Fractions of a
            // second are dropped.
            const float t = std::isfinite(result->totalBattleTime) ? result->totalBattleTime : 0.0f;
            save->AchivementValuePlus("BattleTime", static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(1 << 30))));
        }
    if (hub) hub->MainCameraBackGroundColorSet(kTopColour);
    co_await engine::Wait(0.5);
    if (EffectManeger* effects = effectManegerScript.Get()) effects->InfoPartsDestory();
    FieldObjectDestroy();
    // Fetched again because the half-second wait may have outlived either object.
    hub = gameMasterScript.Get();
    save = saveManegerScript.Get();
    if (hub)
        if (engine::GameObject* heroine = hub->playerObjectNow.Get()) engine::Destroy(heroine);
    // The top is rebuilt only once this write has landed, even when another write
    // was still waiting its turn when this one was asked for.
    const uint64_t ticket = save ? save->SaveDataWriteTicket() : 0;
    // The handle is read again each frame, so the loop also ends if the save manager disappears,
    // instead of waiting for good. Without a save manager it is skipped.
    while (save && !save->SaveDataWriteDone(ticket)) {
        co_await engine::NextFrame();
        save = saveManegerScript.Get();
    }
    // The ticket covers only this write; the routine also waits until the manager reports its
    // saving as complete.
    while (save && !save->saveDataCompleteFlag) {
        co_await engine::NextFrame();
        save = saveManegerScript.Get();
    }
    // Lowered before the hub is called, so the top menu starts with no return marked as under way.
    playLeaving_ = false;
    engine::EventLog::Emit("back to the top");
    if (GameMaster* top = gameMasterScript.Get()) top->GameTopMenuInit();
}
