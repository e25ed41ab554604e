/*
 * Looks up the scaler on its own object and requests portrait orientation once, at start; nothing
 * runs per frame.
 */
#include "game/ui/CanvasSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/Screen.h"
#include "engine/ui/CanvasScaler.h"

ENGINE_REGISTER(CanvasSetup) {}

void CanvasSetup::Start() {
    canvasScalerw = gameObject()->GetComponent<engine::CanvasScaler>();
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
}
