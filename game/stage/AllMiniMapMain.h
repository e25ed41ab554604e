#pragma once
// On each mini map object (the stage map and the walked map): every frame the
// map takes its size from the screen's shape and the player's map size option,
// and while it follows the heroine it moves so that her point of the map stays
// at one place of the mini map's view.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class BlackBoard;

class AllMiniMapMain : public engine::Component {
public:
    engine::Ref<engine::GameObject> playerObj;
    engine::Ref<engine::Transform> player;
    float ChipBaseSize = 1;
    engine::Vector3 centerPos{100, -100, 50};
    bool startF = false;
    float scale = 1;         // 0.6 in portrait
    float scaleSetting = 1;  // the player's map size, 0.5 to 1
    engine::Vector3 scaleV{0.06f, 0.06f, 0.06f};
    engine::Vector3 scaleH{0.1f, 0.1f, 0.1f};
    engine::Ref<engine::Transform> thisObject;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;

    void Start() override;
    void Update() override;

    // Follows `heroine` on a floor of chip size `chipSize`.
    void AllMiniMapStart(engine::GameObject* heroine, float chipSize);
    void MiniMapStop();
    void MeshRendrerON();
    void MeshRendrerOFF();
    void MeshRendrerComponentOFF();

    // `minimapScale` x 0.5 + 0.5 of the flag board (full size without one).
    float ScaleSettingGet();

private:
    void FindBoard();
};
