#pragma once
// The anchor of the ring of world signs behind the tower and area selections:
// makes the ring and shows it only while one of those two menus is open.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class UIManeger;

class WorldBackBoardOrigin : public engine::Component {
public:
    static constexpr const char* kRingTemplate = "Prefab/WorldBackBoard";

    engine::Ref<engine::GameObject> setObject;
    engine::Ref<UIManeger> UIManegerScript;
    bool startFlag = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void WorldBoardOriginStart();
};
