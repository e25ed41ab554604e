/*
 * Turns the stick axes into scroll speed once a frame: Awake finds the ScrollRect, Start launches
 * the arming routine, and Update does nothing until that routine sets UpdateFlag.
 */
#include "game/player/JoysticInputScrollView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"

ENGINE_REGISTER(JoysticInputScrollView) {}

void JoysticInputScrollView::Awake() {
    UpdateFlag = false;
    scrollRect = gameObject()->GetComponent<engine::ScrollRect>();
}

void JoysticInputScrollView::Start() { StartRoutine(Arm()); }

engine::Routine JoysticInputScrollView::Arm() {
    co_await engine::Wait(kArmTime);
    UpdateFlag = true;
}

void JoysticInputScrollView::Update() {
    if (!UpdateFlag) return;
    engine::ScrollRect* view = scrollRect.Get();
    inputJoyY = engine::Input::GetAxis("Vertical");
    inputJoyX = engine::Input::GetAxis("Horizontal");
    if (std::fabs(inputJoyX) > kDeadZone) {
        // A push of 0.8 gives 0.8 * 1500 = 1200 units per second; at exactly 0.5 the speed is left
        // alone.
        work1V2.x = inputJoyX * kSpeedX;
        if (view) view->SetVelocity(work1V2);
    }
    if (std::fabs(inputJoyY) > kDeadZone) {
        work1V2.y = inputJoyY * kSpeedY;
        if (view) view->SetVelocity(work1V2);
    }
}
