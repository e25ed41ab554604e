#include "game/ui/UIManeger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextUtil.h"
#include "engine/services/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"

ENGINE_REGISTER(UIManeger) {
    r.Method("UIManegerInit", &UIManeger::UIManegerInit);
    r.Method("MainTitleInfoInit", &UIManeger::MainTitleInfoInit);
    r.Method("MainTitleSaveDataWait", &UIManeger::MainTitleSaveDataWait);
    r.Method("MenuPartsRead", &UIManeger::MenuPartsRead);
    r.Method("MenuDispPartsCountNow", &UIManeger::MenuDispPartsCountNow);
    r.Method("MenuCanvasAccessON", &UIManeger::MenuCanvasAccessON);
    r.Method("MenuCanvasAccessOFF", &UIManeger::MenuCanvasAccessOFF);
    r.Method("ParameterCanvasAccessON", &UIManeger::ParameterCanvasAccessON);
    r.Method("ParameterCanvasAccessOFF", &UIManeger::ParameterCanvasAccessOFF);
    r.Method("OpeningBackButton", &UIManeger::OpeningBackButton);
    r.Method("OpeningBack", &UIManeger::OpeningBack);
    r.Method("StageAreaNameGet", &UIManeger::StageAreaNameGet);
    r.Method("ArenaIDnameGet", &UIManeger::ArenaIDnameGet);
    r.Method("ArenaStageAreaLevelGet", &UIManeger::ArenaStageAreaLevelGet);
    r.Method("ArenaLimitTimeGet", &UIManeger::ArenaLimitTimeGet);
    r.Method("ArenaTargetTimeGet", &UIManeger::ArenaTargetTimeGet);
    r.Method("ArenaOptionalConditionGet", &UIManeger::ArenaOptionalConditionGet);
    r.Method("BattleArenaMapSet", &UIManeger::BattleArenaMapSet);
    r.Method("BattleArenaBossInfoSet", &UIManeger::BattleArenaBossInfoSet);
    r.Method("ResetStartGame", &UIManeger::ResetStartGame);
    r.Method("FieldObjectDestroy", &UIManeger::FieldObjectDestroy);
}

namespace {
template <typename T>
engine::Ref<T> FindOn(const char* objectName, const char* typeName) {
    return ManegerLinks("UIManeger").Component<T>(objectName, typeName);
}

// A canvas is dimmed and gated through its group; one is added where the canvas has none.
void SetCanvasAccess(engine::GameObject* canvas, bool on) {
    if (!canvas) return;
    auto* group = canvas->GetComponent<engine::CanvasGroup>();
    if (!group) group = canvas->AddComponent<engine::CanvasGroup>();
    group->alpha = on ? 1.0f : 0.3f;
    group->interactable = on;
}
}  // namespace

void UIManeger::Start() { FindManagers(); }

void UIManeger::FindManagers() {
    gameMasterScript = FindOn<GameMaster>("GameMaster", "GameMaster");
    gameMasterBaclCoardScript = FindOn<BlackBoard>("GameMaster", "BlackBoard");
    saveManegerScript = FindOn<SaveManeger>("SaveManeger", "SaveManeger");
    levelManegerScript = FindOn<LevelManeger>("LevelManeger", "LevelManeger");
    audioManegerScript = FindOn<AudioManeger>("AudioManeger", "AudioManeger");
    translattionManeger = FindOn<TranslattionManeger>("TranslattionManeger", "TranslattionManeger");
    menuCanvasObj = engine::Find("MenuCanvas");
    if (!menuCanvasObj) engine::Log::Error("UIManeger: the object \"MenuCanvas\" is missing");
}

void UIManeger::UIManegerInit() {
    // The save manager may start us before our own Start has run.
    if (!gameMasterScript) FindManagers();
    menuCommandMode = 0;
    waitNextTime = 0;
    doubleCheckFlag = false;
    screenModeFlag = engine::Screen::IsPortrait();
    MainTitleInfoInit();
    uiManegerStartFlag = true;
    if (gameMasterBaclCoardScript) gameMasterBaclCoardScript->tutorialSkipFlag = true;
}

void UIManeger::MainTitleInfoInit() {
    if (levelManegerScript) levelManegerScript->AttackPowerHealthDouble = 1;
    if (tutorialSuccessButtonObj) engine::Destroy(tutorialSuccessButtonObj.Get());
    if (audioManegerScript) audioManegerScript->StartRoutine(audioManegerScript->MasterVolumeFadeIn(0.25f));
    if (gameMasterScript) gameMasterScript->isGamePlay = false;
    if (gameMasterBaclCoardScript) gameMasterBaclCoardScript->TreasureHuntFlag = false;
    StartRoutine(MainTitleSaveDataWait());
}

void UIManeger::MenuPartsRead(std::string menuName) {
    // No pausing while a menu is being shown; closing the menu allows it again.
    if (gameMasterScript) gameMasterScript->pauseOKFlag = false;
    menuInfoData.clear();
    const std::string path = "UI/" + menuName;
    const auto text = engine::Resources::Get().LoadText(path);
    if (!text) {
        engine::Log::Error("UIManeger: the menu script \"", path, "\" is missing");
        return;
    }
    for (std::string_view line : engine::TextUtil::Split(*text, '\n')) menuInfoData.emplace_back(line);
}

int UIManeger::MenuDispPartsCountNow() { return static_cast<int>(menuObjectDataList.size()); }

void UIManeger::MenuCanvasAccessON() {
    if (!menuCanvasObj) menuCanvasObj = engine::Find("MenuCanvas");
    SetCanvasAccess(menuCanvasObj.Get(), true);
}
void UIManeger::MenuCanvasAccessOFF() {
    if (!menuCanvasObj) menuCanvasObj = engine::Find("MenuCanvas");
    SetCanvasAccess(menuCanvasObj.Get(), false);
}
void UIManeger::ParameterCanvasAccessON() { SetCanvasAccess(parameterCanvasObj.Get(), true); }
void UIManeger::ParameterCanvasAccessOFF() { SetCanvasAccess(parameterCanvasObj.Get(), false); }

void UIManeger::ShortMessageWindowSet(const std::string& mes1, const std::string& mes2) {
    if (translattionManeger) {
        SPshotegeMessage1 = translattionManeger->TranslationMessageToLocal(mes1);
        SPshotegeMessage2 = translattionManeger->TranslationMessageToLocal(mes2);
    } else {
        SPshotegeMessage1 = mes1;
        SPshotegeMessage2 = mes2;
    }
    SPshotegeMessageFlag = true;
}

void UIManeger::FieldObjectDestroy() {
    for (const char* tag : {"Enemy", "chip"})
        for (engine::GameObject* o : world().FindGameObjectsWithTag(tag)) engine::Destroy(o);
}
