/*
 * Passes flick gestures on to the heroine's touch controller. The subscription follows the
 * component being enabled and disabled, while startF, set by FlickCheckInit, decides whether a
 * flick that arrives is used.
 */
#include "game/player/FlickCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/FlickGesture.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/FlickSettings.h"
#include "game/player/TapControll.h"

ENGINE_REGISTER(FlickCheck) { r.Method("FlickCheckOff", &FlickCheck::FlickCheckOff); }

void FlickCheck::Awake() {
    flick_ = gameObject()->GetComponent<engine::FlickGesture>();
    if (engine::FlickGesture* f = flick_.Get()) {
        const FlickSettings s = FlickSettings::Load();
        f->minDistance = s.minDistance;
        f->flickTime = s.flickTime;
    }
}

void FlickCheck::OnEnable() {
    engine::FlickGesture* f = flick_ ? flick_.Get() : gameObject()->GetComponent<engine::FlickGesture>();
    // A subscription_ other than 0 means already subscribed; a second one would deliver each flick
    // twice.
    if (!f || subscription_) return;
    flick_ = f;
    subscription_ = f->flicked.Subscribe([this](engine::FlickGesture& g) { Flicked(g); });
}

void FlickCheck::OnDisable() {
    // The handler holds a bare pointer to this component, so it must not outlast it. The 0 lets
    // the next OnEnable subscribe again.
    if (engine::FlickGesture* f = flick_.Get()) f->flicked.Unsubscribe(subscription_);
    subscription_ = 0;
}

void FlickCheck::FlickCheckInit(TapControll* myTapControllScript, AutoPlayControll* autop) {
    tapControllScript = myTapControllScript;
    autoPlayControllScript = autop;
    startF = true;
}

// The subscription stays; flicks are dropped until FlickCheckInit runs again.
void FlickCheck::FlickCheckOff() { startF = false; }

void FlickCheck::Flicked(engine::FlickGesture& gesture) {
    TapControll* tap = tapControllScript.Get();
    const AutoPlayControll* autoPlay = autoPlayControllScript.Get();
    // Flicks are ignored during auto play and while the touch controller refuses taps. A missing
    // auto play controller counts as auto play off.
    if (!startF || !tap || (autoPlay && autoPlay->playAutoFlag) || !tap->tapOKflag) return;
    tap->FlickStart(gesture);
}
