/*
 * Brings the menu manager to life, keeps its references and drives the running menu script frame
 * by frame. Awake resets the script state, Start finds the managers and loads the tutorial
 * templates, and UIManegerInit prepares the top and raises uiManegerStartFlag, without which
 * Update does nothing. MenuStart and GameOverMenuStart open in-play menus by reading a script and
 * then starting it. Most references may be null, and the steps that need a missing one are
 * skipped.
 */
#include "game/ui/UIManeger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/TapControll.h"
#include "game/ui/SystemMessageManeger.h"

ENGINE_REGISTER(UIManeger) {
    r.Method("UIManegerInit", &UIManeger::UIManegerInit);
    r.Method("MainTitleInfoInit", &UIManeger::MainTitleInfoInit);
    r.Method("MainTitleSaveDataWait", &UIManeger::MainTitleSaveDataWait);
    r.Method("TopmenuLoopTimerReset", &UIManeger::TopmenuLoopTimerReset);
    r.Method("MenuStart", &UIManeger::MenuStart);
    r.Method("GameOverMenuStart", &UIManeger::GameOverMenuStart);
    r.Method("GameOverMenuStartWait", &UIManeger::GameOverMenuStartWait);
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
engine::CanvasGroup* CanvasGroupOf(engine::GameObject* canvas) {
    if (!canvas) return nullptr;
    auto* group = canvas->GetComponent<engine::CanvasGroup>();
    if (!group) group = canvas->AddComponent<engine::CanvasGroup>();
    return group;
}

// Off leaves the canvas visible at 0.3 alpha but stops its controls from responding; a null canvas
// is ignored.
void SetCanvasAccess(engine::GameObject* canvas, bool on) {
    if (engine::CanvasGroup* group = CanvasGroupOf(canvas)) {
        group->alpha = on ? 1.0f : 0.3f;
        group->interactable = on;
    }
}

// The two parents of the parts: taken from the menu canvas when the scene has
// them, made there (stretched over the whole canvas) when it has not.
engine::GameObject* PartsParent(engine::GameObject* canvas, const char* name) {
    if (!canvas) return nullptr;
    if (engine::Transform* t = canvas->transform()->Find(name)) return t->gameObject();
    engine::GameObject* o = canvas->world().CreateGameObject(name, canvas->transform());
    auto* rt = o->AddComponent<engine::RectTransform>();
    // With the anchors in opposite corners the size is the parent's size plus the size delta, so a
    // zero delta gives exactly the canvas: 1080 x 1920 on a canvas of that size.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return o;
}

UIManeger::TemplateRef LoadIfShipped(const char* path) {
    // The existence check comes first, so a template that is not there gives null instead of a
    // load attempt.
    if (!engine::Resources::Get().Exists(path, engine::Resources::Kind::Template)) return nullptr;
    return engine::Template::Load(path);
}
}  // namespace

void UIManeger::Awake() {
    menuInfoData.assign(70, std::string());
    freeMessage = {};
    menuCommandMode = 0;
    waitNextTime = 0;
    nowMenuNumber = 0;
    oldMenuNumber = 6;
    // Lowered here rather than in Start, because UIManegerInit can run before Start and the flag
    // it raises has to survive.
    uiManegerStartFlag = false;
}

void UIManeger::Start() {
    loopTimer = engine::Time::GameTime();
    SPshotegeMessageFlag = false;
    FindManagers();
    if (engine::GameObject* board = gameOverFadeBackImageBoard.Get()) board->SetActive(false);
    // Only a first copy; HeroineTap refreshes it from the hub.
    if (GameMaster* hub = gameMasterScript.Get()) playerObjectNow = hub->playerObjectNow;
    tutorialSuccessButton = LoadIfShipped("UI/TutorialSuccessButton");
    timeCounterBoard = LoadIfShipped("UI/ArenaBattleTimeCounterBoardTutorial");
    tutorialCounterBoard = LoadIfShipped("UI/TutorialAttributeCounter");
    Tutorial50ChainRetryButtonPLay = LoadIfShipped("UI/Tutorial50ChainRetryButtonPLay");
    if (!registryBuilt_) MenuPrefabInitialize();
    workV3zero = {0, 0, 0};
    workV3one = {1, 1, 1};
    seq = engine::Sequence::Create();
    // Both orientation flags start equal, so the first Update does not take a portrait screen for
    // a turn and place the parts again.
    ScreenCheck();
    screenModeFlagOld = screenModeFlag;
}

void UIManeger::FindManagers() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = FindOn<GameMaster>("GameMaster", "GameMaster");
    gameMasterBaclCoardScript = FindOn<BlackBoard>("GameMaster", "BlackBoard");
    saveManegerScript = FindOn<SaveManeger>("SaveManeger", "SaveManeger");
    levelManegerScript = FindOn<LevelManeger>("LevelManeger", "LevelManeger");
    audioManegerScript = FindOn<AudioManeger>("AudioManeger", "AudioManeger");
    effectManegerScript = FindOn<EffectManeger>("EffectManeger", "EffectManeger");
    translattionManeger = FindOn<TranslattionManeger>("TranslattionManeger", "TranslattionManeger");
    SystemMessageManegerScript = gameObject()->GetComponent<SystemMessageManeger>();
    miniMapManeger = engine::Find("MiniMapManeger");
    itemManegerObj = engine::Find("ItemManeger");
    MenuManegerObj = engine::Find("MenuManeger");
    dummyPointerObj = engine::Find("TutorialPointer");
    FindSceneObjects();
}

// Fills only the references that are still empty, so it can be called repeatedly and keeps the
// parents it made earlier. Without the menu canvas it stops at once and leaves the remaining
// references as they were, to be tried again at the next call.
void UIManeger::FindSceneObjects() {
    if (!menuCanvasObj) menuCanvasObj = engine::Find("MenuCanvas");
    if (!menuCanvasObj) {
        engine::Log::Error("UIManeger: the object \"MenuCanvas\" is missing");
        return;
    }
    if (!menuFieldUpObject) menuFieldUpObject = PartsParent(menuCanvasObj.Get(), "MenuFieldUpObject");
    if (!survivalWindowObj) survivalWindowObj = PartsParent(menuCanvasObj.Get(), "SurvivalWindowObj");
    if (!TapEffectObjCamera) TapEffectObjCamera = engine::Find("TapEffectObjCamera");
    if (!gameOverFadeBackImage) gameOverFadeBackImage = engine::Find("GameOverFadeBackImage");
    if (!gameOverFadeBackImageBoard) {
        if (engine::Transform* t = menuCanvasObj->transform()->Find("GameOverFadeBackImageBoard"))
            gameOverFadeBackImageBoard = t->gameObject();
    }
}

void UIManeger::Update() {
    if (!uiManegerStartFlag) return;
    ScreenCheck();
    // Comparing with the old value places the parts again once per turn, not in every frame.
    if (screenModeFlag != screenModeFlagOld) {
        screenModeFlagOld = screenModeFlag;
        MenuPartsPositionChange();
    }
    MenuPartsCommandRun();
}

// A 1080 x 1920 screen gives true; a square one gives false and so counts as landscape.
void UIManeger::ScreenCheck() { screenModeFlag = engine::Screen::Width() < engine::Screen::Height(); }

// Looks the blackboard up on the hub's object when the start-up search left it empty; the result
// is still null when there is no hub, so callers check it.
BlackBoard* UIManeger::Board() {
    if (!gameMasterBaclCoardScript && gameMasterScript)
        gameMasterBaclCoardScript = gameMasterScript->gameObject()->GetComponent<BlackBoard>();
    return gameMasterBaclCoardScript.Get();
}

// Takes the heroine and her tap control from the hub at each call, and falls back to the component
// on the heroine when the hub holds none. Without a hub the last known reference is returned,
// which may be null.
TapControll* UIManeger::HeroineTap() {
    // The heroine may have been made again since the last call.
    if (GameMaster* hub = gameMasterScript.Get()) {
        playerObjectNow = hub->playerObjectNow;
        tapControllScript = hub->tapControllScript;
        if (!tapControllScript)
            if (engine::GameObject* heroine = playerObjectNow.Get())
                tapControllScript = heroine->GetComponent<TapControll>();
    }
    return tapControllScript.Get();
}

void UIManeger::UIManegerInit() {
    // The save manager may start us before our own Start has run.
    if (!gameMasterScript) FindManagers();
    // Mode 0 and a zero wait mean that no script is waiting with lines left.
    menuCommandMode = 0;
    waitNextTime = 0;
    doubleCheckFlag = false;
    ScreenCheck();
    MainTitleInfoInit();
    uiManegerStartFlag = true;
    if (BlackBoard* board = Board()) board->tutorialSkipFlag = true;
}

// Puts back what a play may have changed before the top is shown: the attack and health factor
// returns to 1, the play and treasure hunt flags go down, and the success button is removed. The
// rest of the title waits for the saved state in the routine started last.
void UIManeger::MainTitleInfoInit() {
    if (levelManegerScript) levelManegerScript->AttackPowerHealthDouble = 1;
    // The boost chance is weighed again at every top.
    BoostChanceTimeCheck();
    TutorialSuccessButtonDestroy();
    if (audioManegerScript) audioManegerScript->StartRoutine(audioManegerScript->MasterVolumeFadeIn(0.25f));
    // The menus show without the play's screen effects.
    if (saveManegerScript) saveManegerScript->PostProcessingSet(0);
    loopTimer = engine::Time::GameTime();
    // Only the colour is set, to opaque black; this does not activate a hidden cover.
    if (engine::GameObject* cover = gameOverFadeBackImage.Get())
        if (auto* image = cover->GetComponent<engine::Image>()) image->SetColor({0, 0, 0, 1});
    if (gameMasterScript) gameMasterScript->isGamePlay = false;
    if (BlackBoard* board = Board()) board->TreasureHuntFlag = false;
    // One wait for the saved state: a second top replaces a wait still pending, so
    // the play counter moves once per top.
    if (titleWait_) StopRoutine(titleWait_);
    // The id is kept so that the next top can stop this wait.
    titleWait_ = StartRoutine(MainTitleSaveDataWait());
}

void UIManeger::TopmenuLoopTimerReset() { loopTimer = engine::Time::GameTime(); }

void UIManeger::MenuCanvasAccessON() {
    // The canvas may not have been found yet when a script calls this, so the search is repeated
    // first.
    FindSceneObjects();
    SetCanvasAccess(menuCanvasObj.Get(), true);
}
void UIManeger::MenuCanvasAccessOFF() {
    FindSceneObjects();
    SetCanvasAccess(menuCanvasObj.Get(), false);
}
// The hub supplies this canvas, so there is no search here and the call does nothing until it is
// set.
void UIManeger::ParameterCanvasAccessON() { SetCanvasAccess(parameterCanvasObj.Get(), true); }
void UIManeger::ParameterCanvasAccessOFF() { SetCanvasAccess(parameterCanvasObj.Get(), false); }

// Holds a single message: a second call before the first has been shown overwrites both lines. The
// flag is raised after the texts are in place.
void UIManeger::ShortMessageWindowSet(const std::string& mes1, const std::string& mes2) {
    SPshotegeMessage1 = ManegerLinks::Translate(translattionManeger, mes1);
    SPshotegeMessage2 = ManegerLinks::Translate(translattionManeger, mes2);
    SPshotegeMessageFlag = true;
}

void UIManeger::FieldObjectDestroy() {
    for (const char* tag : {"Enemy", "chip"})
        for (engine::GameObject* o : world().FindGameObjectsWithTag(tag)) engine::Destroy(o);
}

// Opens a menu during play. The script has to be read before MenuPartsInit starts it, and
// oldMenuNumber is left as it was.
void UIManeger::MenuStart(std::string name) {
    nowMenuNumber = kInBattleMenuNumber;
    if (GameMaster* hub = gameMasterScript.Get()) hub->survivalModeStartBoardOn();
    MenuPartsRead(name);
    MenuPartsInit();
}

// The cover is activated at once, but the menu itself appears only after the routine's waits.
void UIManeger::GameOverMenuStart(std::string menuString) {
    if (GameMaster* hub = gameMasterScript.Get()) hub->survivalModeStartBoardOn();
    if (engine::GameObject* cover = gameOverFadeBackImage.Get()) cover->SetActive(true);
    StartRoutine(GameOverMenuStartWait(std::move(menuString)));
}

// The name is taken by value because the routine outlives its caller, and a reference would dangle
// after the first wait. The loop also ends when the hub is gone, so a lost hub does not hold the
// menu back.
engine::Routine UIManeger::GameOverMenuStartWait(std::string menuString) {
    // A special move in progress finishes first.
    while (gameMasterScript && !gameMasterScript->SpecialMoveReadyFlag) co_await engine::NextFrame();
    if (AudioManeger* audio = audioManegerScript.Get()) audio->StartRoutine(audio->MasterVolumeFadeOut(2.0f));
    // The 2.1 s outlast the 2.0 s fade by a tenth, so the music is stopped when it can no longer
    // be heard.
    co_await engine::Wait(2.1);
    // Fetched after the waits, since a pointer taken before them could point to an object
    // destroyed meanwhile.
    GameMaster* hub = gameMasterScript.Get();
    if (AudioManeger* audio = audioManegerScript.Get()) {
        audio->BGMStop();
        // The master volume was faded out above; unless it is raised again, the clear voice and
        // the menu's sounds would stay silent.
        audio->StartRoutine(audio->MasterVolumeFadeIn(0.1f));
    }
    if (hub) hub->survivalModeStartBoardOn();
    if (menuString == "GameClearMenu")
        if (AudioManeger* audio = audioManegerScript.Get()) audio->SEPlay("ClearVoice", 2);
    nowMenuNumber = kInBattleMenuNumber;
    // Lowered only now, so the play still counts as running during the special move and the fade.
    if (hub) hub->isGamePlay = false;
    MenuPartsRead(menuString);
    MenuPartsInit();
}
