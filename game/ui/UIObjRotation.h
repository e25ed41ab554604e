#pragma once
// A menu model the player turns by dragging: while the primary pointer is held,
// its horizontal movement turns `RotationX` about its own y axis and its
// vertical movement pitches `RotationY` about its own x axis. It reads the
// pointer, not hits on the model: a drag that starts beside the model turns it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class UIObjRotation : public engine::Component {
public:
    engine::Ref<engine::GameObject> RotationY;  // set in the template: the object that pitches
    engine::Ref<engine::GameObject> RotationX;  // set in the template: the object that turns
    float rotSpeed = 1;
    int rotType = 0;
    engine::Vector3 mousePos{0, 0, 0};
    engine::Vector3 regMousePos{0, 0, 0};
    engine::Vector3 direction{0, 0, 0};
    bool CanRotationSoldier = false;
    // Where the template names the two objects (paths from this object).
    std::string rotationYPath;
    std::string rotationXPath;

    void Start() override;
    void Update() override;

    void RotateCharacter();
    // One step with the pointer at `position`, held, and just pressed this frame or not.
    void RotateStep(engine::Vector3 position, bool held, bool pressedNow);
};
