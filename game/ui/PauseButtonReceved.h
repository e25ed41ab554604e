#pragma once
// The pause button of the battle HUD ("TopSettingButton"): its click asks the
// pause manager to pause; it hands its image to the hub and registers itself
// with the pause manager; while the finger is on it the hub's
// `pauseImagePushFlag` is set, so the touch controls ignore that touch.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;
class PauseMenuManeger;

class PauseButtonReceved : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<PauseMenuManeger> pauseMenuManegerScript;

    void Start() override;
    void OnDestroy() override;

    void PauseButtonPushInit();
    void PointerDown();
    void PointerUp();

private:
    int clickListener_ = -1;
};
