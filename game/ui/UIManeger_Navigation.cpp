// Opening and closing whole menus, the back table by menu number, overlays and
// yes/no confirmations, and the in-play operations that menu scripts call by
// name (leaving a play, the full gauge, the heal point's conversation).
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/MenuManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/TapControll.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/player/controller.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/MenuScript.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"

// Moves between menus by number and by script name. MenuOpen shifts the current number into
// oldMenuNumber and builds the new script's parts; the back button later turns oldMenuNumber into
// an operation name through the table and calls it. The parts on screen are kept in menuSetObject,
// which a close empties at once while the objects shrink and are destroyed later. An overlay adds
// its parts to that same list and is taken down by the names in its buffered lines. The play
// operations at the end skip helper objects that are absent.
ENGINE_REGISTER(UIManeger) {
    r.Method("MenuButtonAllScaleOut", &UIManeger::MenuButtonAllScaleOut);
    r.Method("AllMenuScaleOutNextMenu", &UIManeger::AllMenuScaleOutNextMenu);
    r.Method("AllMenuScaleOutNextMenuWait", &UIManeger::AllMenuScaleOutNextMenuWait);
    r.Method("MenuBackButtonPush", &UIManeger::MenuBackButtonPush);
    r.Method("DataSaveToTopMenuInit", &UIManeger::DataSaveToTopMenuInit);
    r.Method("HelpPartsAdd", &UIManeger::HelpPartsAdd);
    r.Method("HelpPartsDestroy", &UIManeger::HelpPartsDestroy);
    r.Method("HelpPartsDestroyAndBufferErase", &UIManeger::HelpPartsDestroyAndBufferErase);
    r.Method("BackStageSelectMiniMapScaleOut", &UIManeger::BackStageSelectMiniMapScaleOut);
    r.Method("GameOverExitButtonPush", &UIManeger::GameOverExitButtonPush);
    r.Method("ChargeGaugeFullSet", &UIManeger::ChargeGaugeFullSet);
    r.Method("Pet01ItemHealingPointExit", &UIManeger::Pet01ItemHealingPointExit);
    r.Method("Pet01ItemHealPointItemPresent", &UIManeger::Pet01ItemHealPointItemPresent);
    r.Method("Pet01ItemHealingPointExitWait", &UIManeger::Pet01ItemHealingPointExitWait);
}

namespace {

constexpr float kCloseTime = 0.2f;
constexpr float kCloseDestroyDelay = 0.5f;
constexpr float kPauseAllowedAfter = 0.25f;
constexpr float kNextMenuAfterClose = 0.5f;
constexpr float kOverlayRemoveDelay = 0.1f;

// What the back button opens for each previous menu number; "" does nothing.
constexpr std::array<const char*, UIManeger::kMenuNumberCount> kBackTable{
    "OpeningBackButton",                                   // 0 the title
    "TopMenuInit",                                         // 1 tower selection
    "SurvivalModeMenuInit",                                // 2 area selection
    "",                                                    // 3 in play
    "BattleArenaSelectMenuInit",                           // 4 arena selection
    "PlayerLevelSelectInit",                               // 5 weapon workshop
    "HomeMenuInit",                                        // 6 home
    "",                                                    // 7 no screen
    "BattleArenaLevelSelectMenuInit",                      // 8 arena information
    "BattleWorldSlectMenuInit",                            // 9 world selection
    "WorkshopArmorInit",                                   // 10 armour workshop
    "ItemMenuToWorkshopSynthesisMenuWait",                 // 11 weapon synthesis
    "WorkshopSynthesisWeaponRegenerationInit",             // 12
    "WorkshopSynthesisWeaponCrystallizationInit",          // 13
    "ItemMenuInitWait",                                    // 14 item menu
    "ItemMenuToWorkshopArmorSynthesisMenuWait",            // 15 synthesis hub
    "WorkshopSynthesisArmorRegenerationInit",              // 16
    "WorkshopSynthesisArmorCrystallizationInit",           // 17
    "WorkshopSynthesisWeaponAddStatusInit",                // 18
    "WorkshopSynthesisWeaponAddStatusMaterialSelectInit",  // 19
    "WorkshopSynthesisArmorAddStatusInit",                 // 20
    "SettingMenuInitWait",                                 // 21 settings
    "SettingMenuEffectSettingInitWait",                    // 22 settings page 2
    "HomeMenuInit",                                        // 23 new achievements
    "ArchiveRecordsInit",                                  // 24 achievement records
    "HomeMenuInit",                                        // 25 back after a play
    "REItemMenuLevelUpWait",                               // 26 equipment level-up
    "ExchangesMenuWait",                                   // 27 exchange
};

MenuManeger* BackKeyService(engine::GameObject* obj) { return obj ? obj->GetComponent<MenuManeger>() : nullptr; }

}  // namespace

const char* UIManeger::BackOperation(int menuNumber) {
    // A number outside the table gives the same empty text as an entry that does nothing, so the
    // caller has one case to test: -1 ends like menu 3.
    return menuNumber >= 0 && menuNumber < kMenuNumberCount ? kBackTable[menuNumber] : "";
}

// --- Opening -----------------------------------------------------------------------------------------

void UIManeger::MenuOpen(const std::string& script, int menuNumber, const std::string& colour) {
    // Has to run before nowMenuNumber changes. Going from home, 6, to the item menu, 14, leaves
    // oldMenuNumber at 6, so the back button opens HomeMenuInit.
    oldMenuNumber = nowMenuNumber;
    if (GameMaster* hub = gameMasterScript.Get()) hub->MainCameraBackGroundColorSet(colour);
    nowMenuNumber = menuNumber;
    PoseBackdrop(nowMenuNumber);
    MenuPartsRead(script);
    MenuPartsInit();
}

// The strings are taken by value because the routine can be suspended for many frames, and a
// reference could outlive the caller's text.
engine::Routine UIManeger::MenuOpenWait(std::string script, int menuNumber, std::string colour) {
    // Never while a save write is pending or before the saved state is loaded.
    while (!saveManegerScript || !saveManegerScript->saveDataCompleteFlag || !saveManegerScript->loadCompleteFlag)
        co_await engine::NextFrame();
    MenuOpen(script, menuNumber, colour);
}

// --- Closing -----------------------------------------------------------------------------------------

void UIManeger::MenuButtonAllScaleOut(std::string objName) {
    workV3 = {1, 1, 1};
    workV4 = {0, 0, 0};
    seq = engine::Sequence::Create();
    for (const MenuObjectData& part : menuSetObject) {
        engine::GameObject* o = part.menuObject.Get();
        if (!o) continue;
        // The delay keeps the object alive for its tween; destroying it at once would cut the
        // animation off.
        engine::Destroy(o, kCloseDestroyDelay);
        // With a name that no part bears, every part takes the other branch and they all shrink
        // together; the name banner passes "dummy" for its close.
        if (o->name() == objName) {
            // The pressed button grows back and then shrinks.
            seq.Append(engine::Tween::Scale(o->transform(), workV3, kCloseTime));
            seq.Append(engine::Tween::Scale(o->transform(), workV4, kCloseTime));
        } else {
            // An earlier tween on the part is stopped first, so that it does not work against the
            // shrink. Pausing after the new tween has started would hold that one too.
            if (part.partsType != "3DObject") engine::Tween::Pause(o->transform());
            engine::Tween::Scale(o->transform(), workV4, kCloseTime);
        }
    }
    // Emptied now although the objects live on for half a second, so the next menu fills a fresh
    // list and a second close does not handle dying parts again.
    menuSetObject.clear();
    balloonObj.clear();
    if (!MenuManegerObj) MenuManegerObj = engine::Find("MenuManeger");
    if (MenuManeger* back = BackKeyService(MenuManegerObj.Get())) back->BackKeyMenuButtonReset();
    StartRoutine(AllowPauseAfter(kPauseAllowedAfter));
}

engine::Routine UIManeger::AllowPauseAfter(float seconds) {
    co_await engine::Wait(seconds);
    // The hub is fetched after the wait, since a pointer taken before it could be stale by then.
    if (GameMaster* hub = gameMasterScript.Get()) hub->pauseOKFlag = true;
}

void UIManeger::AllMenuScaleOutNextMenu(std::string menuString) {
    StartRoutine(AllMenuScaleOutNextMenuWait(std::move(menuString)));
}

engine::Routine UIManeger::AllMenuScaleOutNextMenuWait(std::string menuString) {
    // The close is not started here, so the caller has to run MenuButtonAllScaleOut itself. When
    // both start together, half a second outlasts the pressed button's 0.4 second tween.
    co_await engine::Wait(kNextMenuAfterClose);
    MenuPartsRead(menuString);
    MenuPartsInit();
}

// --- Back ------------------------------------------------------------------------------------------------

void UIManeger::MenuBackButtonPush() {
    // Read before oldMenuNumber changes. After going from 6 to 14 this finds entry 6,
    // HomeMenuInit, and then 14 becomes the old number. An empty entry leaves both numbers as they
    // were.
    const std::string operation = BackOperation(oldMenuNumber);
    if (operation.empty()) return;
    oldMenuNumber = nowMenuNumber;
    CallOperation(operation, engine::Log::Concat("UIManeger: back from menu ", nowMenuNumber));
}

void UIManeger::DataSaveToTopMenuInit() {
    // The write is asked for before the back operation is called; one that waits on the save
    // flags, such as ItemMenuInitWait, then holds until they are up.
    if (SaveManeger* save = saveManegerScript.Get()) save->SaveDataWrite();
    MenuBackButtonPush();
}

// --- Overlays ------------------------------------------------------------------------------------------------

void UIManeger::HelpPartsAdd(std::string fileName) {
    if (GameMaster* hub = gameMasterScript.Get()) hub->pauseOKFlag = false;
    // The buffer describes one overlay, the last one added. An overlay still on screen has to be
    // removed with HelpPartsDestroy first, because its lines are lost here.
    menuAddPartsCommandBuffer.clear();
    const engine::TextReader reader = engine::TextReader::FromResource("UI/" + fileName);
    if (!reader.Loaded()) {
        engine::Log::Error("UIManeger: the overlay \"UI/", engine::TextUtil::Escape(fileName), "\" is missing");
        return;
    }
    // The whole file is checked before a part is placed. Bad lines are logged and then skipped one
    // by one, so the good ones still appear.
    const MenuScript check = MenuScript::Check(reader);
    for (const MenuScript::Problem& p : check.Problems()) reader.Warn(p.line, p.message);
    overlayBadLines_ = check.BadLines();
    // The script name and index belong to the menu underneath and are only borrowed. If that menu
    // stands at index 12 and the overlay has 4 lines, the index runs from 0 to 3 and then returns
    // to 12; otherwise the menu below would lose its place.
    const std::string keepName = menuScriptName_;
    const int keepIndex = menuCommandIndex;
    for (size_t i = 0; i < reader.LineCount(); ++i) {
        // Bad lines and the EOF line go into the buffer too, so that a position in it matches the
        // same position in overlayBadLines_ when the overlay is removed.
        menuAddPartsCommandBuffer.emplace_back(reader.Line(i));
        const std::string& line = menuAddPartsCommandBuffer.back();
        if (engine::TextUtil::FieldAt(line, ',', 0).value_or("") == "EOF") break;
        if (check.BadLine(i)) continue;
        // Log lines of the overlay's parts name the overlay's own file and line.
        menuScriptName_ = fileName;
        menuCommandIndex = static_cast<int>(i);
        MenuPartsAddfalse(line);
    }
    menuScriptName_ = keepName;
    menuCommandIndex = keepIndex;
}

void UIManeger::HelpPartsDestroy() {
    for (size_t li = 0; li < menuAddPartsCommandBuffer.size(); ++li) {
        const auto f = engine::TextUtil::Split(menuAddPartsCommandBuffer[li], ',');
        if (f[0] == "EOF") break;
        // A malformed line placed nothing; its name must not take a part of the menu below.
        if (f.size() < 2 || (li < overlayBadLines_.size() && overlayBadLines_[li])) continue;
        // The second field is the part's name without its suffix: a line with HelpFrame there
        // looks for "HelpFrame(Clone)".
        const std::string target = std::string(f[1]) + "(Clone)";
        // One line removes one part, the first match from the front, so two lines with the same
        // name remove two. An overlay name has to differ from the names in the menu below, or that
        // menu can lose a part.
        for (size_t i = 0; i < menuSetObject.size(); ++i) {
            const engine::GameObject* o = menuSetObject[i].menuObject.Get();
            if (o && o->name() == target) {
                engine::GameObject* part = menuSetObject[i].menuObject.Get();
                // Erasing shifts the later entries, which works only because the search ends right
                // after it. The object pointer is taken beforehand, as the entry is gone
                // afterwards.
                menuSetObject.erase(menuSetObject.begin() + static_cast<long>(i));
                engine::Destroy(part, kOverlayRemoveDelay);
                break;
            }
        }
    }
    menuAddPartsCommandBuffer.clear();
    overlayBadLines_.clear();
    if (BlackBoard* board = Board()) board->budButtonFlag = true;
    if (SystemMessageManeger* queue = SystemMessageManegerScript.Get()) queue->SystemMessageManegerInit();
}

void UIManeger::HelpPartsDestroyAndBufferErase() {
    if (!MenuManegerObj) MenuManegerObj = engine::Find("MenuManeger");
    if (MenuManeger* back = BackKeyService(MenuManegerObj.Get())) back->BackKeyMenuBufferErase();
    HelpPartsDestroy();
}

// --- Operations of the menu scripts -------------------------------------------------------------------------------

void UIManeger::BackStageSelectMiniMapScaleOut() {
    if (!miniMapManeger) miniMapManeger = engine::Find("MiniMapManeger");
    if (engine::GameObject* maps = miniMapManeger.Get())
        if (auto* manager = maps->GetComponent<MiniMapManeger>()) manager->BackStageSelectMiniMapScaleOut();
}

void UIManeger::GameOverExitButtonPush() {
    worldSelectButtonOKflag = false;
    CoverFade(1.0f, 0.25f, 0.0f, true);
    GameMaster* hub = gameMasterScript.Get();
    // Has to come before MiniMapAllReset further down, and while the hub still names the tower and
    // area being played.
    if (hub && saveManegerScript) saveManegerScript->WalkMinimapDataSave(hub->NowPlayTowerAndAreaNameGet());
    if (hub)
        if (engine::GameObject* cam = hub->mainCameraObj.Get())
            if (auto* follow = cam->GetComponent<ThirdPersonCamera>()) follow->bossCameraFlag = false;
    if (TapControll* tap = HeroineTap()) tap->DummyPointerOFF();
    PointerCall("DummyCursorOFF");
    if (controller* heroine = hub ? hub->playerObjectNowScript.Get() : nullptr) heroine->SpMoveImageScaleOUt();
    if (MiniMapManeger* maps = MiniMaps()) maps->MiniMapAllReset();
    if (hub) hub->isGamePlay = false;
    StartRoutine(GameTopMenuRestart());
}

void UIManeger::ChargeGaugeFullSet() {
    GameMaster* hub = gameMasterScript.Get();
    controller* heroine = hub ? hub->playerObjectNowScript.Get() : nullptr;
    // A script can call this by name with no play running, so a missing heroine is logged and
    // nothing is changed.
    if (!heroine) {
        engine::Log::Warning("UIManeger: ChargeGaugeFullSet without a heroine in play");
        return;
    }
    // Pet01ItemHealingPointExit compares with this same 999 to recognise a full gauge, so the two
    // have to change together.
    heroine->ChargeGaugeSet(999.0f);
    if (AudioManeger* audio = audioManegerScript.Get())
        audio->EnemySEPlay("PowerUp07", heroine->transform()->LocalPosition());
    if (EffectManeger* fx = effectManegerScript.Get())
        fx->EffectObjectQueSet("heailngRitualSmall", heroine->transform()->Position());
}

void UIManeger::Pet01ItemHealingPointExit() {
    BlackBoard* board = Board();
    if (board) board->tutorialSkipFlag = false;
    GameMaster* hub = gameMasterScript.Get();
    if (hub)
        if (engine::GameObject* cam = hub->mainCameraObj.Get())
            if (auto* follow = cam->GetComponent<ThirdPersonCamera>()) follow->ObjectFocusViewReset();
    if (board) board->Pet01AppearFlag = false;
    const controller* heroine = hub ? hub->playerObjectNowScript.Get() : nullptr;
    // An exact comparison: 999 picks the script ending in _02, while 998.5 or a missing heroine
    // picks _01.
    const bool full = heroine && heroine->chargeGaugeParameter == 999.0f;
    MenuPartsRead(full ? "Pet01HealingPointMenu003_02" : "Pet01HealingPointMenu003_01");
    MenuPartsInit();
}

void UIManeger::Pet01ItemHealPointItemPresent() {
    MenuPartsRead("Pet01HealingPointMenu004");
    MenuPartsInit();
}

void UIManeger::Pet01ItemHealingPointExitWait() {
    BlackBoard* board = Board();
    if (board) board->tutorialSkipFlag = false;
    // Unlike Pet01ItemHealingPointExit, this opens no further script, so play is handed back here:
    // the parameter canvas, pausing, taps and the mini map are switched on again.
    ParameterCanvasAccessON();
    GameMaster* hub = gameMasterScript.Get();
    if (hub) hub->pauseOKFlag = true;
    if (hub)
        if (engine::GameObject* cam = hub->mainCameraObj.Get())
            if (auto* follow = cam->GetComponent<ThirdPersonCamera>()) follow->ObjectFocusViewReset();
    if (board) board->Pet01AppearFlag = false;
    if (TapControll* tap = HeroineTap()) tap->TapOKflagSet();
    if (MiniMapManeger* maps = MiniMaps()) maps->MiniMapON();
    if (AudioManeger* audio = audioManegerScript.Get()) audio->BgmVolumeSet(-10.0f);
}
