#pragma once
// A 3D model that a menu script's "3DObject" line places in front of the UI
// camera: it starts at the start pose of the current orientation and glides to
// that orientation's end pose; a turn of the screen starts a glide to the other
// end pose from wherever the model stands. Start poses are world poses, end
// poses are taken in the model's parent; rotations are Euler degrees.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class UIManeger;

class Event3DObjectScript : public engine::Component {
public:
    engine::Vector3 startPosV{0, 0, 0}, startRotationV{0, 0, 0}, endPosV{0, 0, 0}, endRotationV{0, 0, 0},
        scaleV{1, 1, 1};
    engine::Vector3 startPosH{0, 0, 0}, startRotationH{0, 0, 0}, endPosH{0, 0, 0}, endRotationH{0, 0, 0},
        scaleH{1, 1, 1};
    float startTime = 0;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<engine::Component> animController;

    void Start() override;

    // The portrait pose and the glide's duration.
    void Event3DStartSetV(float timeC, engine::Vector3 startPos, engine::Vector3 startRotation, engine::Vector3 endPos,
                          engine::Vector3 endRotation, float scale);
    // The landscape pose.
    void Event3DStartSetH(engine::Vector3 startPos, engine::Vector3 startRotation, engine::Vector3 endPos,
                          engine::Vector3 endRotation, float scale);
    void Event3DmodelInit();
    void Event3DmodelScreenCheck();

private:
    bool Portrait() const;
};
