/*
 * Turns test calls into scripted input: each press, move, release, cancel or key is queued for the
 * script's next frame, and the engine is then stepped so that it has run by the time the call
 * returns. Objects given by name are first resolved to a screen pixel and then take the same path
 * as raw points. The last point of each finger that is down is remembered, because a release is
 * given only the finger.
 */
#include "tests/engine/ui/UITestDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputRaycaster.h"
#include "engine/input/InputSystem.h"
#include "engine/backend/headless/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {

UITestDriver::UITestDriver(Engine& engine, float frameTime)
    : engine_(engine), frameTime_(frameTime), script_(std::make_shared<ScriptedInput>()) {
    engine_.System<InputSystem>().AddSource(script_);
    engine_.System<UISystem>();
}

UITestDriver::~UITestDriver() {
    // The input system is looked up again and may be absent, in which case there is no source to
    // take out. The engine is held by reference, so it must outlive the driver.
    if (auto* input = engine_.FindSystem<InputSystem>()) input->RemoveSource(script_.get());
}

void UITestDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Step(frameTime_);
}

std::optional<Vector2> UITestDriver::ScreenPointOf(const GameObject* obj) const {
    if (!obj || !obj->activeInHierarchy()) return std::nullopt;
    if (const auto* rt = dynamic_cast<const RectTransform*>(obj->transform())) {
        const Rect r = rt->rect();
        // The rect is in local space and need not be centred on the origin: x = -20 with width 100
        // gives a local centre of 30, which is then taken to world space.
        const Vector3 centre = rt->TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
        return RectTransformUtility::WorldToScreenPoint(RectTransformUtility::RootCanvasOf(rt), centre);
    }
    auto s = InputRaycaster::WorldToScreenPoint(nullptr, obj->transform()->Position());
    if (!s) return std::nullopt;
    return Vector2{s->x, s->y};
}

std::optional<Vector2> UITestDriver::ScreenPointOf(const std::string& objectName) const {
    // Refreshes the UI before the lookup; the overload taking a GameObject does not, so its
    // callers get the rect as it stands.
    engine_.System<UISystem>().RefreshNow();
    return ScreenPointOf(engine_.world().Find(objectName));
}

bool UITestDriver::Click(const std::string& objectName, int holdFrames) {
    auto p = ScreenPointOf(objectName);
    if (!p) return false;
    ClickAt(*p, holdFrames);
    return true;
}

void UITestDriver::ClickAt(Vector2 p, int holdFrames, int finger) {
    Press(p, finger);
    // Press has already stepped one frame, so a hold of 3 adds two here and the release falls on
    // the fourth. Zero or less acts like 1.
    if (holdFrames > 1) Step(holdFrames - 1);
    Release(finger);
}

void UITestDriver::Press(Vector2 p, int finger) {
    script_->AtFrame(script_->NextFrame()).TouchDown(finger, p);
    fingers_[finger] = p;
    Step();
}

void UITestDriver::MoveTo(Vector2 p, int finger) {
    script_->AtFrame(script_->NextFrame()).TouchMove(finger, p);
    fingers_[finger] = p;
    Step();
}

void UITestDriver::Release(int finger) {
    // A finger with no remembered press is released at the origin.
    const Vector2 p = fingers_.count(finger) ? fingers_[finger] : Vector2{0, 0};
    script_->AtFrame(script_->NextFrame()).TouchUp(finger, p);
    fingers_.erase(finger);
    Step();
}

void UITestDriver::Cancel(int finger) {
    script_->AtFrame(script_->NextFrame()).TouchCancel(finger);
    fingers_.erase(finger);
    Step();
}

void UITestDriver::Drag(Vector2 from, Vector2 to, int frames, int finger) {
    if (frames < 1) frames = 1;
    Press(from, finger);
    // With 4 frames from x = 0 to 100 this moves to 25, 50 and 75. The final move below uses the
    // target itself, so rounding cannot make it miss.
    for (int i = 1; i < frames; ++i)
        MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), finger);
    MoveTo(to, finger);
    Release(finger);
}

bool UITestDriver::DragObject(const std::string& objectName, Vector2 delta, int frames, int finger) {
    auto p = ScreenPointOf(objectName);
    if (!p) return false;
    Drag(*p, *p + delta, frames, finger);
    return true;
}

void UITestDriver::Key(KeyCode k, int holdFrames) {
    script_->AtFrame(script_->NextFrame()).Key(k, holdFrames);
    // Runs one frame more than the hold, so the frame after it has passed on return.
    Step(holdFrames + 1);
}

}  // namespace engine
