/*
 * Passes press and release gestures on to TapControll and to the marker of the button's root. The
 * subscriptions last from OnEnable to OnDisable, and both handlers first ask Ignored whether input
 * counts at the moment. tapControllScript has to be assigned from outside, because nothing here
 * looks it up and without it presses are dropped. Flicks take a separate way in through
 * DashButtonPush.
 */
#include "game/player/PressCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/PressGesture.h"
#include "engine/input/ReleaseGesture.h"
#include "engine/time/Time.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/FixButtonScript.h"
#include "game/player/TapControll.h"

ENGINE_REGISTER(PressCheck) {
    r.Field("buttonNo", &PressCheck::buttonNo);
    r.Method("ButtonCheckSrart", &PressCheck::ButtonCheckSrart);
    r.Method("FlickCheckOff", &PressCheck::FlickCheckOff);
}

void PressCheck::Awake() {
    // The root of the button template carries the placement and the picture.
    rootScript = gameObject()->GetComponentInParent<FixButtonScript>();
}

void PressCheck::OnEnable() {
    // An id of 0 means not subscribed, so disabling and enabling again leaves one subscription per
    // gesture, not two.
    if (!press_) press_ = gameObject()->GetComponent<engine::PressGesture>();
    if (!release_) release_ = gameObject()->GetComponent<engine::ReleaseGesture>();
    if (engine::PressGesture* p = press_.Get(); p && !pressId_)
        pressId_ = p->pressed.Subscribe([this](engine::PressGesture&) { Pressed(); });
    if (engine::ReleaseGesture* r = release_.Get(); r && !releaseId_)
        releaseId_ = r->released.Subscribe([this](engine::ReleaseGesture&) { Released(); });
}

void PressCheck::OnDisable() { Unsubscribe(); }
void PressCheck::OnDestroy() { Unsubscribe(); }

void PressCheck::Unsubscribe() {
    if (engine::PressGesture* p = press_.Get()) p->pressed.Unsubscribe(pressId_);
    if (engine::ReleaseGesture* r = release_.Get()) r->released.Unsubscribe(releaseId_);
    pressId_ = releaseId_ = 0;
}

void PressCheck::ButtonCheckSrart() { startF = true; }
void PressCheck::FlickCheckOff() { startF = false; }

// A missing AutoPlayControll counts as auto play being off, but a missing TapControll blocks the
// input. Pressed and Released rely on that when they use tap without a null test.
bool PressCheck::Ignored() const {
    const TapControll* tap = tapControllScript.Get();
    const AutoPlayControll* autoPlay = autoPlayControllScript.Get();
    if (!tap) return true;
    if (autoPlay && (autoPlay->playAutoFlag || autoPlay->autoNavigtionFlag)) return true;
    return !tap->tapOKflag;
}

void PressCheck::Pressed() {
    if (Ignored()) return;
    TapControll* tap = tapControllScript.Get();
    FixButtonScript* root = rootScript.Get();
    if (buttonNo == kDashButton) {
        const double now = engine::Time::GameTime();
        // The comparison is strict: after a press taken at 10.0 s the next one must come later
        // than 10.65 s. A refused press does not restart the interval.
        if (!(now - dastStartTime > kDashInterval)) return;
        dastStartTime = static_cast<float>(now);
        if (root) root->SetOnMarker();
        tap->DashButtonStart();
    } else if (buttonNo == kAttackButton) {
        if (root) root->SetOnMarker();
        tap->AttackButtonStart();
    }
}

void PressCheck::Released() {
    if (Ignored()) return;
    TapControll* tap = tapControllScript.Get();
    FixButtonScript* root = rootScript.Get();
    if (buttonNo == kDashButton) {
        if (root) root->SetOffMarker();
    } else if (buttonNo == kAttackButton) {
        if (root) root->SetOffMarker();
        tap->AttackButtonRelease();
    }
}

// Needs startF, which ButtonCheckSrart sets and FlickCheckOff clears; TapControll::FlickStart then
// applies its own dash conditions.
void PressCheck::DashButtonPush(engine::FlickGesture& sender) {
    TapControll* tap = tapControllScript.Get();
    const AutoPlayControll* autoPlay = autoPlayControllScript.Get();
    if (!startF || !tap || (autoPlay && autoPlay->playAutoFlag) || !tap->tapOKflag) return;
    tap->FlickStart(sender);
}
