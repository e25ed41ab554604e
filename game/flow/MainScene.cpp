// "Scene/MainScene": one object per manager, named as every component looks them
// up, with the components each carries, plus the few scene objects the managers
// reach by name (camera, light, the two canvases, the cover images).
#include <initializer_list>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/input/FlickGesture.h"
#include "engine/input/GestureLayer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/TranslattionManeger.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/fx/UIeffectContoll.h"
#include "game/player/AutoNavigationManeger.h"
#include "game/player/ButtonCreate.h"
#include "game/player/FlickCheck.h"
#include "game/player/HeroineTemplateCheck.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/stage/AllMiniMapMain.h"
#include "game/stage/MiniMapManeger.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/CanvasManeger.h"
#include "game/ui/EquipItemControll.h"
#include "game/ui/GameMessageBackBoardManeger.h"
#include "game/ui/PauseMenuManeger.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/TutorialPointerMain.h"
#include "game/ui/UIManeger.h"

namespace {

constexpr int kMenuCanvasOrder = 10;

// Components of other subsystems are added by their registered names, so the
// scene takes each one in as soon as its subsystem registers it.
void AddByName(engine::GameObject* o, std::initializer_list<const char*> typeNames) {
    for (const char* typeName : typeNames)
        if (!o->AddComponent(typeName))
            engine::Log::Error("MainScene: the component ", typeName, " for \"", o->name(), "\" is not built in");
}

// The tap-effect camera is also where the heroine's stick is measured and its
// graphics drawn: it carries the gesture recogniser's two input layers, the
// flick detector and the flick hook, which her touch controller switches by
// mode, and beside it the stick knob's effect.
void AddTouchInput(engine::World& w, engine::GameObject* tap) {
    tap->AddComponent<engine::GestureLayer>()->kind = engine::GestureLayer::Kind::FullScreen;
    auto* objects = tap->AddComponent<engine::GestureLayer>();
    objects->kind = engine::GestureLayer::Kind::CameraObjects;
    objects->layerMask = 1u << EffectManeger::kEffectLayer;
    objects->SetEnabled(false);
    tap->AddComponent<engine::FlickGesture>();
    tap->AddComponent<FlickCheck>();

    // The fixed attack and dash buttons of the two-handed modes are made under
    // the touch manager's button parent, which stays at the origin unturned.
    engine::GameObject* touch = w.CreateGameObject("TouchManeger");
    auto* buttons = touch->AddComponent<ButtonCreate>();
    buttons->tapObject = w.CreateGameObject("FixButtonParent", touch->transform());

    engine::GameObject* knob = w.CreateGameObject("TapEffectObj");
    knob->SetLayer(EffectManeger::kEffectLayer);
    knob->transform()->SetPosition(tap->transform()->Position() + engine::Vector3{0, 0, 10});
    auto* ps = knob->AddComponent<engine::ParticleSystem>();
    ps->looping = true;
    ps->startLifetime = engine::MinMaxValue{0.3f};
    ps->startSpeed = engine::MinMaxValue{0.2f};
    ps->startSize = engine::MinMaxValue{0.25f};
    ps->rateOverTime = engine::MinMaxValue{20};
    ps->maxParticles = 16;
}

// The mini map: the stage map and the walked map held far from the floors, the
// icon layer on the stage map, and a camera of its own that draws only their
// layer into a corner of the screen, over the game.
void AddMiniMap(engine::World& w, MiniMapManeger& maps) {
    constexpr int layer = MiniMapManeger::kMiniMapLayer;
    const struct {
        const char* name;
        engine::Color color;
        int queue;
    } looks[] = {{"MinimapAllObj", {0.36f, 0.52f, 0.70f, 0.45f}, 0},
                 {"MinimapWalkObj", {0.96f, 0.84f, 0.46f, 0.85f}, 1}};
    for (const auto& look : looks) {
        engine::GameObject* map = w.CreateGameObject(look.name);
        map->SetLayer(layer);
        map->transform()->SetPosition(MiniMapManeger::kCenterPos);
        auto* r = map->AddComponent<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>(engine::ShaderKind::Transparent, look.color);
        material->renderQueue = look.queue;
        r->SetSharedMaterial(material);
        r->castShadows = false;
        r->receiveShadows = false;
        map->AddComponent<AllMiniMapMain>();
        if (look.queue == 0) maps.MinimapAllObj = map;
        else maps.MinimapWalkObj = map;
    }
    engine::GameObject* icons = w.CreateGameObject("MinimapAllIconObj", maps.MinimapAllObj->transform());
    icons->SetLayer(layer);
    icons->SetActive(false);
    maps.MinimapAllIconObj = icons;
    maps.MiniMapTreasureBoxIconObj = engine::Template::Load("Prefab/MiniMap/MiniMapTreasureBoxIcon");

    engine::GameObject* cameraObj = w.CreateGameObject("MiniMapCamera");
    cameraObj->transform()->SetPosition(MiniMapManeger::kCenterPos - engine::Vector3{0, 0, 20});
    auto* view = cameraObj->AddComponent<engine::Camera>();
    view->orthographic = true;
    view->clearFlags = engine::CameraClearFlags::Depth;
    view->cullingMask = 1u << layer;
    view->depth = 5;
    view->farClipPlane = 100;
    maps.miniMapCameraObj = cameraObj;
}

// The play models of the equipment registry, one heroine per armour ID and one
// weapon per weapon ID.
void SetPlayTemplates(EquipItemControll& equipment) {
    equipment.gamePlayerObject.clear();
    for (const std::string& path : HeroineTemplateCheck::PlayHeroinePaths())
        equipment.gamePlayerObject.push_back(engine::Template::Load(path));
    equipment.gamePlayerWeaponObject.clear();
    for (const std::string& path : HeroineTemplateCheck::PlayWeaponPaths())
        equipment.gamePlayerWeaponObject.push_back(engine::Template::Load(path));
}

void BuildMainScene(engine::World& w) {
    // Scene objects the managers find by name.
    engine::GameObject* camera = w.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<ThirdPersonCamera>();
    camera->AddComponent<engine::AudioListener>();
    camera->AddComponent<engine::Camera>()->cullingMask &=
        ~((1u << EffectManeger::kEffectLayer) | (1u << MiniMapManeger::kMiniMapLayer));
    // The effect camera draws pooled effects, damage numbers, gauges and markers
    // over the game. It looks at nothing of the world: it stands far above it and
    // draws only the effect layer, so only what the effect manager projects into
    // its view shows, at the main camera's screen point of the hit.
    engine::GameObject* effectCamera = w.CreateGameObject("TapEffectObjCamera");
    effectCamera->transform()->SetPosition(EffectManeger::kEffectCameraPosition);
    auto* effectView = effectCamera->AddComponent<engine::Camera>();
    effectView->orthographic = true;
    effectView->orthographicSize = EffectManeger::kEffectCameraSize;
    effectView->clearFlags = engine::CameraClearFlags::Depth;
    effectView->cullingMask = 1u << EffectManeger::kEffectLayer;
    effectView->depth = 10;
    effectView->farClipPlane = 2000;
    AddTouchInput(w, effectCamera);
    engine::GameObject* light = w.CreateGameObject("Directional Light");
    light->AddComponent<engine::Light>();
    w.CreateGameObject("ParameterCanvas");
    // The menu canvas: scaled to the reference units of the menu scripts, above the HUD.
    engine::GameObject* menuCanvas = w.CreateGameObject("MenuCanvas");
    menuCanvas->AddComponent<engine::RectTransform>();
    menuCanvas->AddComponent<engine::Canvas>()->sortingOrder = kMenuCanvasOrder;
    menuCanvas->AddComponent<engine::CanvasScaler>();
    menuCanvas->AddComponent<engine::CanvasGroup>();
    menuCanvas->AddComponent<CanvasManeger>();
    // The parents of the menu parts; the fixed parts and balloons draw over the others.
    for (const char* parent : {"MenuFieldUpObject", "SurvivalWindowObj"}) {
        auto* rt = w.CreateGameObject(parent, menuCanvas->transform())->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
    }
    engine::GameObject* startBoard = w.CreateGameObject("SurvivalModeStartBoard", menuCanvas->transform());
    engine::GameObject* fadeImage = w.CreateGameObject("GameOverFadeBackImage", menuCanvas->transform());
    engine::GameObject* fadeBoard = w.CreateGameObject("GameOverFadeBackImageBoard", menuCanvas->transform());
    fadeBoard->SetActive(false);
    // The tutorial's finger, over the menus; hidden until a lesson places it. It
    // never takes a touch itself: the touch controller reads it.
    engine::GameObject* pointerObj = w.CreateGameObject("TutorialPointer", menuCanvas->transform());
    pointerObj->AddComponent<engine::RectTransform>()->SetSizeDelta({120, 120});
    auto* pointerImage = pointerObj->AddComponent<engine::Image>();
    pointerImage->raycastTarget = false;
    pointerImage->SetColor({1, 1, 1, 0});
    pointerObj->AddComponent<TutorialPointerMain>()->CanvasRect = engine::RectTransform::Of(menuCanvas->transform());

    // The hub first: the other managers find it while they wake.
    engine::GameObject* hubObj = w.CreateGameObject("GameMaster");
    auto* hub = hubObj->AddComponent<GameMaster>();
    hubObj->AddComponent<BlackBoard>();
    hubObj->AddComponent<StageResultManeger>();

    engine::GameObject* save = w.CreateGameObject("SaveManeger");
    AddByName(save, {"SaveManeger", "EquipOptionManeger"});
    auto* equipment = save->AddComponent<EquipItemControll>();
    SetPlayTemplates(*equipment);
    equipment->SetMenuTemplates();

    AddByName(w.CreateGameObject("ItemManeger"), {"ItemManeger"});
    AddByName(w.CreateGameObject("LevelManeger"), {"LevelManeger"});
    auto* translation = w.CreateGameObject("TranslattionManeger")->AddComponent<TranslattionManeger>();

    engine::GameObject* ui = w.CreateGameObject("UIManeger");
    auto* uiManeger = ui->AddComponent<UIManeger>();
    ui->AddComponent<SystemMessageManeger>();
    AddByName(ui, {"ShareManager"});

    w.CreateGameObject("AudioManeger")->AddComponent<AudioManeger>();
    engine::GameObject* effects = w.CreateGameObject("EffectManeger");
    effects->AddComponent<EffectManeger>();
    effects->AddComponent<UIeffectContoll>();

    engine::GameObject* nav = w.CreateGameObject("NavigationGridManeger");
    nav->AddComponent<NavigationGridManeger>();
    AddByName(nav, {"StageMapCullingManeger"});

    engine::GameObject* stage = w.CreateGameObject("StageMakeManeger");
    AddByName(stage, {"StageMakeManeger", "RandomDungeonMaker"});
    stage->AddComponent<AutoNavigationManeger>();

    engine::GameObject* miniMap = w.CreateGameObject("MiniMapManeger");
    auto* maps = miniMap->AddComponent<MiniMapManeger>();
    AddMiniMap(w, *maps);
    // The pause canvas: its own scaled canvas, drawn above the others while paused.
    engine::GameObject* pauseCanvas = w.CreateGameObject("PauseMenuCanvas");
    pauseCanvas->AddComponent<engine::RectTransform>();
    pauseCanvas->AddComponent<engine::Canvas>();
    pauseCanvas->AddComponent<engine::CanvasScaler>();
    pauseCanvas->AddComponent<engine::CanvasGroup>();
    pauseCanvas->AddComponent<CanvasManeger>();
    engine::GameObject* pauseField = w.CreateGameObject("PauseMenuField", pauseCanvas->transform());
    auto* pauseFieldRect = pauseField->AddComponent<engine::RectTransform>();
    pauseFieldRect->SetAnchors({0, 0}, {1, 1});
    pauseFieldRect->SetSizeDelta({0, 0});
    pauseField->AddComponent<engine::CanvasGroup>();
    auto* pause = w.CreateGameObject("PauseMenuManeger")->AddComponent<PauseMenuManeger>();
    pause->pauseMenuCanvasObj = pauseCanvas;
    pause->menuCanvasObj = pauseField;
    pause->TapEffectObjCamera = effectCamera;
    AddByName(w.CreateGameObject("MenuManeger"), {"MenuManeger"});
    w.CreateGameObject("GameMessageBackBoardManeger")->AddComponent<GameMessageBackBoardManeger>();
    AddByName(w.CreateGameObject("WorldBackBoardOrigin"), {"WorldBackBoardOrigin"});

    // The hub's scene references.
    hub->mainCameraObj = camera;
    hub->directionLightColor = light;
    hub->survivalModeStartBoard = startBoard;
    hub->gameOverFadeBackImage = fadeImage;
    hub->gameOverFadeBackImageBoard = fadeBoard;
    hub->translattionManeger = translation;
    hub->stageMakeManegerScript = stage->GetComponent<StageMakeManeger>();
    hub->miniMapManeger = maps;
    hub->ComboGageObj = engine::Template::Load("UIparameter/ComboGage");
    uiManeger->gameOverFadeBackImage = fadeImage;
}

[[maybe_unused]] const bool kRegistered = [] {
    engine::SceneManager::Register("Scene/MainScene", BuildMainScene);
    return true;
}();

}  // namespace
