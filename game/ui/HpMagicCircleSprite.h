#pragma once
// The ring on the special-move button (object "HpMagicCircleSprite"): turns
// slowly and, while a stock of the gauge is full, breathes between 0.8 and the
// full size of its orientation. The heroine's controller scales it in and out.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class HpMagicCircleSprite : public engine::Component {
public:
    engine::Vector3 newRotation{0, 0, 0};
    engine::Ref<engine::Transform> rect;
    engine::Quaternion nowDirection{1, 0, 0, 0};
    float speed = 0.3f;
    engine::Vector3 work0{0, 0, 0};
    engine::Vector3 work1{0, 0, 0};
    engine::Vector3 work2{0, 0, 0};
    float HorizonMag = 0;
    float VerticalMag = 0;
    bool screenFlag = false;
    bool OldscreenFlag = false;
    bool startFlag = false;
    engine::Ref<engine::Transform> my;
    float time = 0;
    float deltaScale = 0;

    void Start() override;
    void Update() override;

    void SpMoveImageScaleIn();
    void SpMoveImageScaleOut();
    void ScaleUp();
    void ScreenCheckInit();

private:
    float Magnification() const;
};
