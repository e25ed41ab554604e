/*
 * Invokes released when the last active touch ends, unless a touch was canceled meanwhile.
 */
#include "engine/input/ReleaseGesture.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void ReleaseGesture::TouchBegan(const Touch&, double) {
    if (ActiveTouchCount() == 1) canceled_ = false;
}

void ReleaseGesture::TouchEnded(const Touch&, double) {
    if (ActiveTouchCount() == 0 && !canceled_) released.Invoke(*this);
}

// The flag outlasts this touch, so lifting the remaining fingers stays silent too.
void ReleaseGesture::TouchCanceled(const Touch&, double) { canceled_ = true; }

ENGINE_REGISTER(ReleaseGesture) {}

}  // namespace engine
