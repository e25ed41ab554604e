#pragma once
// The flick hook of the touch modes, on "TapEffectObjCamera" beside the gesture
// recogniser's flick detector: a flick becomes the heroine's dash while the
// hook is started, auto play is off and the input is unlocked. At start it gives
// the detector the project's flick thresholds (settings/flick).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class FlickGesture;
}
class AutoPlayControll;
class TapControll;

class FlickCheck : public engine::Component {
public:
    engine::Ref<TapControll> tapControllScript;
    engine::Ref<AutoPlayControll> autoPlayControllScript;
    bool startF = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void FlickCheckInit(TapControll* myTapControllScript, AutoPlayControll* autop);
    void FlickCheckOff();
    void Flicked(engine::FlickGesture& gesture);

private:
    engine::Ref<engine::FlickGesture> flick_;
    int subscription_ = 0;
};
