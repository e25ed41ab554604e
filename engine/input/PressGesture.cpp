/*
 * Invokes pressed only when a touch begins with the active count at one.
 */
#include "engine/input/PressGesture.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void PressGesture::TouchBegan(const Touch&, double) {
    if (ActiveTouchCount() == 1) pressed.Invoke(*this);
}

ENGINE_REGISTER(PressGesture) {}

}  // namespace engine
