// The hub's creation, start-up, return to the top menu and small services.
#include "game/flow/GameMaster.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/ui/EquipItemControll.h"
#include "game/ui/GameMessageBackBoardManeger.h"
#include "game/stage/RandomDungeonMaker.h"
#include "game/ui/MultipleDigits.h"
#include "game/ui/PauseMenuManeger.h"
#include "game/ui/PlayMessage.h"
#include "game/ui/UIManeger.h"
#include "game/ui/WaveNumText.h"

ENGINE_REGISTER(GameMaster) {
    r.Method("ParameterCanvasInit", &GameMaster::ParameterCanvasInit);
    r.Method("GameMasterInit", &GameMaster::GameMasterInit);
    r.Method("InitOKCheck", &GameMaster::InitOKCheck);
    r.Method("GameTopMenuInit", &GameMaster::GameTopMenuInit);
    r.Method("TopSettingButtonImageSet", &GameMaster::TopSettingButtonImageSet);
    r.Method("ParameterCanvasIntractiveOFF", &GameMaster::ParameterCanvasIntractiveOFF);
    r.Method("ParameterCanvasIntractiveON", &GameMaster::ParameterCanvasIntractiveON);
    r.Method("survivalModeStartBoardOn", &GameMaster::survivalModeStartBoardOn);
    r.Method("survivalModeStartBoardOff", &GameMaster::survivalModeStartBoardOff);
    r.Method("survivalModeStartBoardFlagGet", &GameMaster::survivalModeStartBoardFlagGet);
    r.Method("MainCameraBackGroundColorSet", &GameMaster::MainCameraBackGroundColorSet);
    r.Method("CanvasRotationInit", &GameMaster::CanvasRotationInit);
    r.Method("ScreenRotationFree", &GameMaster::ScreenRotationFree);
    r.Method("screenRotationPortrait", &GameMaster::screenRotationPortrait);
    r.Method("screenRotationLandscape", &GameMaster::screenRotationLandscape);
    r.Method("PortraitResolutionSet", &GameMaster::PortraitResolutionSet);
    r.Method("LandscapeRsolutionSet", &GameMaster::LandscapeRsolutionSet);
    r.Method("PortraitResolutionSetWait", &GameMaster::PortraitResolutionSetWait);
    r.Method("LandscapeRsolutionSetWait", &GameMaster::LandscapeRsolutionSetWait);
    r.Method("WaveCommandRun", &GameMaster::WaveCommandRun);
    r.Method("EnemyActionDataLoad", &GameMaster::EnemyActionDataLoad);
    r.Method("HeroineMenuBackObjInstant", &GameMaster::HeroineMenuBackObjInstant);
    r.Method("HeroineMenuBackObjInstantWait", &GameMaster::HeroineMenuBackObjInstantWait);
}

namespace {
// Where the wave boards sit on the menu canvas.
constexpr engine::Vector2 kWaveBoardAnchor{-73, 53};
constexpr engine::Vector2 kWaveBonusBoardAnchor{-21, -209};
constexpr engine::Vector2 kComboGaugeAnchor{-110, -201};
// Marks "no enemy near yet" in enemyPlayerDistance. Nearest-enemy tracking works with squared
// distances, and as a square 1e12 means 1,000,000 units.
constexpr float kFarAway = 1e12f;

void SetAnchored(engine::GameObject* o, engine::Vector2 pos) {
    if (!o) return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(o->transform())) rect->SetAnchoredPosition(pos);
    else o->transform()->SetLocalPosition({pos.x, pos.y, o->transform()->LocalPosition().z});
}
}  // namespace

// Copies four doors' data into the record. Each pointer is either null or the start of at least
// four elements; null `open` leaves all doors closed, and null `conditions` leaves all condition
// strings empty.
GameMaster::DoorCondition::DoorCondition(std::string area, bool clear, const bool* open, const std::string* conditions)
    : areaName(std::move(area)), clearFlag(clear) {
    for (int i = 0; i < 4; ++i) {
        openFlag[i] = open ? open[i] : false;
        condition[i] = conditions ? conditions[i] : std::string();
    }
}

// --- Creation ---------------------------------------------------------------------------

void GameMaster::Awake() { CreationReset(); }

// Runs from Awake, so these values are in place before Start. Clearing HeroineMenuBackSytheObj
// matters most: InitOKCheck waits for that reference to be set, and a stale one would end the wait
// too early.
void GameMaster::CreationReset() {
    resultChk = false;
    PlayEndingReset();
    SpecialMoveReadyFlag = true;
    scaleOne = {1, 1, 1};
    scaleZero = {0, 0, 0};
    pauseFlag = false;
    pauseOKFlag = true;
    pauseImagePushFlag = false;
    objectPoolCounter = 1;
    nowArenaStageNumber = 0;
    ArenaStageNumberMax = 2;
    itemPreviewNumberNow = 0;
    HeroineMenuBackSytheObj = nullptr;
    recoverHP = 1.0;
    waveModeFlag = 0;
    itemMenuSelectTag = 0;
    weaponTagPushNumber = 0;
    armorTagPushNumber = 0;
}

// --- Start-up --------------------------------------------------------------------------------

template <typename T>
T* GameMaster::FindManager(const std::string& objectName, const char* typeName) {
    return ManegerLinks("GameMaster").Component<T>(objectName.c_str(), typeName);
}

GameMaster::ObjectRef GameMaster::InstantiateOrStandIn(const std::string& templatePath, TemplateRef* keep) {
    TemplateRef t = engine::Template::Load(templatePath);
    if (keep) *keep = t;
    if (t) return engine::Instantiate(*t);
    // The template is part of the game's assets; a plain object of the copy's name
    // keeps every later lookup by name working until it is there.
    const std::string leaf = templatePath.substr(templatePath.find_last_of('/') + 1);
    // "UI/WaveNumBoard" becomes "WaveNumBoard(Clone)". For a path without a slash, find_last_of
    // answers npos, and npos + 1 wraps to 0, so the whole path is used as the name.
    return world().CreateGameObject(leaf + "(Clone)");
}

// The order matters. Managers are found first because the later steps use them, the templates are
// loaded before they are copied, and ParameterCanvasInit comes before GameMasterInit, which
// initialises the digits object that the former creates.
void GameMaster::Start() {
    engine::Time::SetTargetFrameRate(60);
    // Play runs are silent; a run asked to log (--log, and every test run) keeps its log.
    if (!engine::Log::Requested()) engine::Log::SetEnabled(false);

    audioManegerScript = FindManager<AudioManeger>("AudioManeger", "AudioManeger");
    // This reference only holds until ParameterCanvasInit, at the end of Start, points it at the
    // new HUD instance.
    parameterCanvas = engine::Find("ParameterCanvas");
    if (!parameterCanvas) engine::Log::Error("GameMaster: the object \"ParameterCanvas\" is missing");
    MenuCanvasObj = engine::Find("MenuCanvas");
    if (!MenuCanvasObj) engine::Log::Error("GameMaster: the object \"MenuCanvas\" is missing");
    effectManegerScript = FindManager<EffectManeger>("EffectManeger", "EffectManeger");
    uiManegerScript = FindManager<UIManeger>("UIManeger", "UIManeger");
    ItemManegerScript = FindManager<ItemManeger>("ItemManeger", "ItemManeger");
    navigationGridManeger = FindManager<NavigationGridManeger>("NavigationGridManeger", "NavigationGridManeger");
    gameMessageBackBoardManeger =
        FindManager<GameMessageBackBoardManeger>("GameMessageBackBoardManeger", "GameMessageBackBoardManeger");
    pauseMenuManegerScript = FindManager<PauseMenuManeger>("PauseMenuManeger", "PauseMenuManeger");
    levelManegerScript = FindManager<LevelManeger>("LevelManeger", "LevelManeger");
    saveManegerScript = FindManager<SaveManeger>("SaveManeger", "SaveManeger");
    // Object and component names differ here: RandomDungeonMaker is looked for on
    // "StageMakeManeger", and the two equipment components below on "SaveManeger". Renaming either
    // object breaks these lookups.
    RandomDungeonMakerScript = FindManager<RandomDungeonMaker>("StageMakeManeger", "RandomDungeonMaker");
    equipItemControllScript = FindManager<EquipItemControll>("SaveManeger", "EquipItemControll");
    EquipOptionManegerScript = FindManager<EquipOptionManeger>("SaveManeger", "EquipOptionManeger");
    StageResultManegerScript = gameObject()->GetComponent<StageResultManeger>();
    if (!StageResultManegerScript)
        engine::Log::Error("GameMaster: no StageResultManeger on the object \"", name(), "\"");
    gameMasterBaclCoardScript = gameObject()->GetComponent<BlackBoard>();
    if (!gameMasterBaclCoardScript) engine::Log::Error("GameMaster: no BlackBoard on the object \"", name(), "\"");

    if (gameMasterBaclCoardScript) gameMasterBaclCoardScript->autoNavigationImageFlag = false;

    // A failed load leaves this null, and ParameterCanvasInit then builds a plain object in its
    // place.
    MultipleDigitsObj = engine::Template::Load("UI/MultipleDigitsSP");
    nowWaveObj = InstantiateOrStandIn("UI/WaveNumBoard", nullptr);
    WaveNumBonusBoardObj = InstantiateOrStandIn("UI/WaveNumBonusBoard", nullptr);
    ArenaTreasureBoxObj = engine::Template::Load("UI/ArenaTreasureBox");
    heailngRitualObj = engine::Template::Load("Prefab/Effect/heailngRitual");

    engine::Transform* menuCanvas = MenuCanvasObj ? MenuCanvasObj->transform() : nullptr;
    if (nowWaveObj) {
        nowWaveObj->transform()->SetParent(menuCanvas, true);
        // From here on nowWaveRect is the whole board, while nowWaveObj is switched below to the
        // counter inside it. Code that moves the board must use nowWaveRect.
        nowWaveRect = nowWaveObj;
        // The level counter inside the board; a board without one still gets a counter.
        engine::Transform* counter = nowWaveObj->transform()->Find("WaveNumText");
        if (!counter) {
            engine::Log::Warning("GameMaster: the wave board has no \"WaveNumText\"");
            counter = world().CreateGameObject("WaveNumText", nowWaveObj->transform())->transform();
        }
        if (!counter->gameObject()->GetComponent<WaveNumText>()) counter->gameObject()->AddComponent<WaveNumText>();
        nowWaveObj = counter->gameObject();
    }

    if (audioManegerScript) audioManegerScript->StartRoutine(audioManegerScript->MasterVolumeFadeIn(0.25f));

    // Placed only after SetParent, because both ways SetAnchored writes a position are relative to
    // the parent.
    SetAnchored(nowWaveRect.Get(), kWaveBoardAnchor);
    if (WaveNumBonusBoardObj) {
        WaveNumBonusBoardObj->transform()->SetParent(menuCanvas, true);
        SetAnchored(WaveNumBonusBoardObj.Get(), kWaveBonusBoardAnchor);
    }

    ParameterCanvasInit();
    GameMasterInit();
}

// Makes a new HUD at each call and points both the hub and the UI manager at it, so
// uiManegerScript should be found beforehand. The digits and the combo gauge become children of
// this new canvas.
void GameMaster::ParameterCanvasInit() {
    parameterCanvas = InstantiateOrStandIn("UIparameter/ParameterCanvas", nullptr);
    if (uiManegerScript) uiManegerScript->parameterCanvasObj = parameterCanvas;
    engine::Transform* hud = parameterCanvas ? parameterCanvas->transform() : nullptr;

    if (MultipleDigitsObj) {
        MultipleDigitsInstantObj = engine::Instantiate(*MultipleDigitsObj, hud);
    } else {
        MultipleDigitsInstantObj = world().CreateGameObject("MultipleDigitsSP(Clone)", hud);
    }
    if (MultipleDigitsInstantObj && !MultipleDigitsInstantObj->GetComponentInChildren<MultipleDigits>(true))
        MultipleDigitsInstantObj->AddComponent<MultipleDigits>();

    // The gauge template comes from the scene; without it the HUD simply has no combo gauge and a
    // warning is logged.
    if (ComboGageObj) {
        engine::GameObject* gauge = engine::Instantiate(*ComboGageObj);
        gauge->transform()->SetParent(hud, true);
        SetAnchored(gauge, kComboGaugeAnchor);
        gauge->transform()->SetLocalScale({0.9f, 0.9f, 1.0f});
    } else {
        engine::Log::Warning("GameMaster: the scene sets no combo gauge template");
    }
}

// Brings the hub back to its menu state, both at the end of Start and at each GameTopMenuInit. It
// must cope with repeated calls: flags and enemy counters are reset, the action tables reloaded
// and a new InitOKCheck started, while the HUD object is kept.
void GameMaster::GameMasterInit() {
    if (MultipleDigitsInstantObj)
        if (auto* digits = MultipleDigitsInstantObj->GetComponentInChildren<MultipleDigits>(true))
            digits->MultipleDigitsInit();
    pauseFlag = false;
    pauseOKFlag = true;
    pauseImagePushFlag = false;
    // "#FFFFFFFF" is opaque white, also the fallback if parsing fails. The `color` member is
    // shared: it lights the scene here and later holds the target of MainCameraBackGroundColorSet.
    color = engine::TextUtil::ParseHtmlColor("#FFFFFFFF").value_or(engine::Color::White());
    if (directionLightColor)
        if (auto* light = directionLightColor->GetComponent<engine::Light>()) light->color = color;
    appearEnemyCnt = 0;
    deathEnemyCnt = 0;
    isGamePlay = false;
    battleFlag = false;
    gameMode = kGameModeMenus;
    EnemyActionDataLoad();
    // Looked up again at each call, as mainCameraObj may have changed. The solid clear makes the
    // camera's backgroundColor visible, which MainCameraBackGroundColorSet fades.
    m_camera = mainCameraObj ? mainCameraObj->GetComponent<engine::Camera>() : nullptr;
    if (m_camera) m_camera->clearFlags = engine::CameraClearFlags::SolidColor;
    else engine::Log::Error("GameMaster: no camera on the main camera object");
    // Started last, after isGamePlay was set to false: the routine reads that flag once its wait
    // is over, to see whether a play has begun in the meantime.
    StartRoutine(InitOKCheck());
}

// Puts off the steps that need the menu heroine, checking once per frame for her weapon. After
// CreationReset it really waits; on a return to the top menu with the weapon still present, the
// loop is passed at once.
engine::Routine GameMaster::InitOKCheck() {
    // No limit: the menu heroine always arrives once the save is loaded.
    while (!HeroineMenuBackSytheObj) co_await engine::NextFrame();
    // The menus hide the HUD; a play started in the frame the menu heroine arrived
    // (a floor asked for by name starts there) keeps the HUD it is fading in.
    if (!isGamePlay) {
        // Touch input goes off at once while the alpha takes 0.2 seconds to reach 0, so the HUD
        // cannot be pressed as it fades.
        ParameterCanvasIntractiveOFF();
        if (engine::CanvasGroup* hud = HudGroup())
            engine::Tween::Fade(
                hud, [hud] { return hud->alpha; }, [hud](float a) { hud->alpha = a; }, 0.0f, 0.2f);
    }
    // From here the steps run whether or not a play has started; only the hiding of the HUD is
    // skipped.
    if (uiManegerScript) uiManegerScript->MenuCanvasAccessON();
    // Target and distance are reset as a pair: a cleared target with an old short distance would
    // keep farther enemies from being picked as nearest.
    NearEnemyObj = nullptr;
    enemyPlayerDistance = kFarAway;
    if (playMessageScript) playMessageScript->PlayMessageInit();
}

void GameMaster::GameTopMenuInit() {
    // A missing backdrop is requested before GameMasterInit, because the InitOKCheck started there
    // ends only when the heroine's weapon appears.
    if (!HeroineMenuBackObj) StartRoutine(HeroineMenuBackObjInstantWait());
    if (mainCameraObj)
        if (auto* cam = mainCameraObj->GetComponent<ThirdPersonCamera>()) cam->ObjectFocusViewReset();
    if (gameOverFadeBackImageBoard) gameOverFadeBackImageBoard->SetActive(false);
    GameMasterInit();
    if (effectManegerScript) effectManegerScript->EffectManegerInit();
    if (uiManegerScript) uiManegerScript->UIManegerInit();
    survivalModeStartBoardOn();
}

// --- Small services ----------------------------------------------------------------------------

void GameMaster::TopSettingButtonImageSet() {
    // Until this has found the button, ParameterCanvasIntractiveOFF and ON switch only the canvas
    // group. The search sees just the HUD that exists at the time of the call.
    TopSettingButtonImage = engine::Find("TopSettingButton");
    if (!TopSettingButtonImage) engine::Log::Warning("GameMaster: the HUD has no \"TopSettingButton\"");
}

void GameMaster::survivalModeStartBoardOn() {
    if (survivalModeStartBoard) survivalModeStartBoard->SetActive(true);
}

void GameMaster::survivalModeStartBoardOff() {
    if (survivalModeStartBoard) survivalModeStartBoard->SetActive(false);
}

// Reads the board's own active flag; a board that is not set counts as off.
bool GameMaster::survivalModeStartBoardFlagGet() {
    return survivalModeStartBoard && survivalModeStartBoard->activeSelf();
}

void GameMaster::survivalModeStartBoardFlagSet(bool flag) {
    if (survivalModeStartBoard) survivalModeStartBoard->SetActive(flag);
}

void GameMaster::MainCameraBackGroundColorSet(std::string col) {
    const auto parsed = engine::TextUtil::ParseHtmlColor(col);
    // The check comes before `color` is written, so unreadable text changes neither the stored
    // colour nor the camera.
    if (!parsed) {
        engine::Log::Warning("GameMaster: \"", engine::TextUtil::Escape(col), "\" is no colour; the background stays");
        return;
    }
    color = *parsed;
    // `color` already holds the target, while the camera moves there over 0.5 seconds from
    // whatever background it shows now. With no camera only the stored colour changes.
    if (engine::Camera* cam = m_camera.Get())
        engine::Tween::ClearColor(
            cam, [cam] { return cam->backgroundColor; }, [cam](engine::Color c) { cam->backgroundColor = c; }, color,
            0.5f);
}

// Answers null while no heroine is held, so callers need to check the result.
engine::GameObject* GameMaster::PlayerObjectNowGet() { return playerObjectNow.Get(); }

// Answers null without a HUD canvas, which is why the callers here test it. The group is created
// on first use and found again by later calls.
engine::CanvasGroup* GameMaster::HudGroup() {
    if (!parameterCanvas) return nullptr;
    auto* group = parameterCanvas->GetComponent<engine::CanvasGroup>();
    // The HUD fades and gates as one; a canvas without a group gets one.
    return group ? group : parameterCanvas->AddComponent<engine::CanvasGroup>();
}

// The canvas group and the pause button's graphic are switched separately, so both have to change
// together here and in ParameterCanvasIntractiveON. A missing one is skipped without stopping the
// other.
void GameMaster::ParameterCanvasIntractiveOFF() {
    if (engine::CanvasGroup* hud = HudGroup()) hud->interactable = false;
    if (TopSettingButtonImage)
        if (auto* image = TopSettingButtonImage->GetComponent<engine::Graphic>()) image->raycastTarget = false;
}

// Restores touch input only. The alpha is not touched, so a HUD that InitOKCheck faded to 0 stays
// invisible until something fades it in again.
void GameMaster::ParameterCanvasIntractiveON() {
    if (engine::CanvasGroup* hud = HudGroup()) hud->interactable = true;
    if (TopSettingButtonImage)
        if (auto* image = TopSettingButtonImage->GetComponent<engine::Graphic>()) image->raycastTarget = true;
}
