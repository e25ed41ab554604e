#pragma once
// On each scaled canvas: once the screen has been set up at start, chooses the
// reference resolution from the device's own screen shape (very tall screens,
// aspect below 0.51, get a taller pair) and then, every frame, follows the
// orientation: the portrait reference matched on height, or the landscape
// reference matched on width. Menu and HUD positions are in these units.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class BlackBoard;
class GameMaster;
class SaveManeger;
namespace engine {
class CanvasScaler;
}

class CanvasManeger : public engine::Component {
public:
    static constexpr float kTallAspect = 0.51f;

    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Vector2 sizePortlait{1080, 1920};
    engine::Vector2 sizeLandscape{1920, 1080};
    engine::Vector2 sizePortlait_base{0, 0};
    engine::Vector2 sizeLandscape_base{0, 0};
    float oldWidth = 0;
    engine::Ref<engine::CanvasScaler> canvasScalerw;
    engine::Vector2 sizePortlaitHD{1080, 1920};
    engine::Vector2 sizeLandscapeHD{1920, 1080};
    engine::Vector2 sizePortlaitOverHD{1100, 2261};
    engine::Vector2 sizeLandscapeOverHD{2261, 1100};
    float screenBindX = 0;
    float screenBindY = 0;
    bool updateStart = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Routine SetUpWait();
    void canvasStartParaInit();
    void ScreenInitSetTest();
    void ScreenCheck();
    void ScreenInitSetTestOriginalScreen();
};
