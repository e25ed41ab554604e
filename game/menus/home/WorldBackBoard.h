#pragma once
// The ring of eight world signs: built once the saved state is loaded, it
// turns slowly, stands higher in portrait, and redraws its signs when the play
// world or that world's level changes.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

class GameMaster;
class SaveManeger;
class UIManeger;

class WorldBackBoard : public engine::Component {
public:
    static constexpr float kRadius = 45.8f;
    static constexpr float kTurnSpeed = 5.0f;  // degrees per second
    static constexpr float kPortraitHeight = 20.2f;
    static constexpr float kLandscapeHeight = 9.7f;
    static constexpr int kSigns = 8;

    std::shared_ptr<const engine::Template> WorldBackBoardObj;
    std::string WorldBackBoardObjPath;  // the sign template, set in the ring template
    engine::Ref<UIManeger> UIManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    int oldSelectNumber = 0;
    int oldSelectLevel = 0;
    float length = kRadius;
    engine::Vector3 workV31{0, 0, 0};
    engine::Vector3 workV32{0, 0, 0};
    engine::Vector3 workV33{0, 0, 0};
    bool startFlag = false;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine BuildWhenLoaded();
    void RedrawSigns(int world);
};
