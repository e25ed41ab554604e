#pragma once
// The press hook of a fixed attack or dash button: a press of the button's
// collider lights it and attacks or dashes, a release puts it out. Presses are
// ignored under auto play or auto navigation and while the input is locked; the
// dash button takes a press only 0.65 s after the last one it took.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class FlickGesture;
class PressGesture;
class ReleaseGesture;
}  // namespace engine
class AutoPlayControll;
class FixButtonScript;
class TapControll;

class PressCheck : public engine::Component {
public:
    static constexpr int kAttackButton = 0;
    static constexpr int kDashButton = 1;
    static constexpr double kDashInterval = 0.65;  // seconds of game time between accepted dash presses

    engine::Ref<TapControll> tapControllScript;
    engine::Ref<AutoPlayControll> autoPlayControllScript;
    bool startF = false;
    engine::Ref<FixButtonScript> rootScript;
    int buttonNo = 0;
    float dastStartTime = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ButtonCheckSrart();
    void FlickCheckOff();
    void DashButtonPush(engine::FlickGesture& sender);

    // The gesture handlers.
    void Pressed();
    void Released();

private:
    bool Ignored() const;
    void Unsubscribe();
    engine::Ref<engine::PressGesture> press_;
    engine::Ref<engine::ReleaseGesture> release_;
    int pressId_ = 0;
    int releaseId_ = 0;
};
