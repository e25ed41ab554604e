#pragma once
// A heal point of a floor (placed by chance by the stage builder): touched, it
// opens the heal-point conversation; once that conversation has ended it narrows
// to a line and vanishes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BlackBoard;
class GameMaster;

class Pet01HealingPoint : public engine::Component {
public:
    bool updateFlag = false;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;

    void Awake() override { updateFlag = false; }
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
