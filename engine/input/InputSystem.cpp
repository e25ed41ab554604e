/*
 * Turns the raw events of the input sources into per-frame state: touches with phases, held, down
 * and up flags, and eased axes. BeginFrame drives it all: StartFrame clears the one-frame flags,
 * the sources are polled, Apply consumes events, and named axes and buttons are derived before
 * gestures run. Apply and its helpers return true when an event is used up and false when it must
 * wait. Waiting events stay in carry_ and are tried first in the next frame, which keeps quick
 * taps visible.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/ScreenSize.h"
#include "engine/time/Time.h"

namespace engine {

InputSystem::InputSystem() : settings_(InputSettings::Load()) { buttonState_.resize(settings_.buttons.size()); }

// buttonState_ runs parallel to settings_.buttons by index, so new bindings need a fresh array. A
// button held across the change reads as released until the next UpdateButtons, which then reports
// a new press.
void InputSystem::SetSettings(InputSettings s) {
    settings_ = std::move(s);
    buttonState_.assign(settings_.buttons.size(), ButtonState{});
    axisState_.clear();
}

void InputSystem::AddSource(std::shared_ptr<InputSource> source) {
    if (source) sources_.push_back(std::move(source));
}

void InputSystem::RemoveSource(const InputSource* source) {
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                  [&](const std::shared_ptr<InputSource>& s) { return s.get() == source; }),
                   sources_.end());
}

// The pointer goes into touches_, which grows and shrinks while a frame is being started, so do
// not keep it across frames.
const Touch* InputSystem::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputSystem::AnyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Edge& e) { return e.held; });
}
bool InputSystem::AnyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Edge& e) { return e.down; });
}

float InputSystem::PadAxis(GamepadAxis a) const {
    const int i = static_cast<int>(a);
    return i >= 0 && i < GamepadAxisCount ? padAxes_[static_cast<size_t>(i)] : 0.0f;
}

// Ends the lifetime of the previous frame's edges. The held flags survive, as they describe a
// state and not a change.
void InputSystem::StartFrame() {
    // A finished touch stays listed for the frame in which it ended and is removed here.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.Active(); }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    fingersTransitioned_.clear();
    for (auto& e : keys_) e.down = e.up = false;
    for (auto& e : mouse_) e.down = e.up = false;
    for (auto& e : pad_) e.down = e.up = false;
    keysTransitioned_.fill(false);
    mouseTransitioned_.fill(false);
    padTransitioned_.fill(false);
    scrollDelta_ = {0, 0};
}

// Allows one change per frame for a key or button. If a press and a release arrive together, the
// press is applied and the release gets false, so it waits for the next frame. A repeat of the
// current state is used up without raising an edge.
bool InputSystem::SetEdge(Edge& e, bool down, bool& transitioned) {
    if (e.held == down) return true;
    if (transitioned) return false;
    transitioned = true;
    e.held = down;
    if (down) e.down = true;
    else e.up = true;
    return true;
}

// Applies one touch event to touches_. Fingers are appended as they go down, so the list stays in
// press order. fingersTransitioned_ records which fingers went down or up in this frame.
bool InputSystem::ApplyTouch(InputEvent::Type type, int finger, Vector2 p, double now, bool fromMouse) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == finger; });
    const bool transitioned =
        std::find(fingersTransitioned_.begin(), fingersTransitioned_.end(), finger) != fingersTransitioned_.end();
    switch (type) {
        case InputEvent::Type::TouchDown:
            if (it != touches_.end()) {
                if (!it->Active()) return false;  // lifted this frame: the new press waits a frame
                it->position = p;                 // a second down for a held finger is a move
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                return true;
            }
            {
                Touch t;
                t.fingerId = finger;
                t.phase = TouchPhase::Began;
                t.position = t.startPosition = p;
                t.startTime = now;
                t.fromMouse = fromMouse;
                touches_.push_back(t);
                fingersTransitioned_.push_back(finger);
            }
            return true;
        case InputEvent::Type::TouchMove:
            if (it == touches_.end() || !it->Active()) return true;  // a move without a finger is noise
            if (it->position != p) {
                // Deltas add up over the frame: moves from x 10 to 13 and on to 18 give a delta of
                // 8. A touch that began in this frame keeps the Began phase even if it has moved
                // since.
                it->deltaPosition += p - it->position;
                it->position = p;
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            }
            return true;
        case InputEvent::Type::TouchUp:
        case InputEvent::Type::TouchCancel:
            if (it == touches_.end() || !it->Active()) return true;
            if (transitioned) return false;  // went down this frame: the Began frame must be seen first
            if (type == InputEvent::Type::TouchUp && it->position != p) {
                it->deltaPosition += p - it->position;
                it->position = p;
            }
            // Only the phase is changed, so the rest of the frame can still see the finger end.
            it->phase = type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            fingersTransitioned_.push_back(finger);
            return true;
        default: return true;
    }
}

bool InputSystem::Apply(const InputEvent& e, double now) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::TouchDown:
        case T::TouchMove:
        case T::TouchUp:
        case T::TouchCancel: return ApplyTouch(e.type, e.id, e.position, now, false);
        case T::MouseMove:
            mousePresent_ = true;
            mousePosition_ = e.position;
            // Without a touch screen, the held left button plays finger 0.
            if (!touchScreen_ && mouse_[0].held) ApplyTouch(T::TouchMove, 0, e.position, now, true);
            return true;
        case T::MouseButton: {
            if (e.id < 0 || e.id > 2) return true;
            mousePresent_ = true;
            const size_t b = static_cast<size_t>(e.id);
            const bool was = mouse_[b].held;
            if (!SetEdge(mouse_[b], e.down, mouseTransitioned_[b])) return false;
            // SetEdge also returns true when nothing changed, so the earlier state is compared to
            // avoid making a touch out of a repeated event. The touch starts or ends at the last
            // known mouse position.
            if (b == 0 && !touchScreen_ && was != e.down)
                ApplyTouch(e.down ? T::TouchDown : T::TouchUp, 0, mousePosition_, now, true);
            return true;
        }
        case T::MouseWheel: scrollDelta_ += e.position; return true;
        case T::Key:
            // Codes outside the table are dropped as used up, so they never reach carry_. Code 0
            // is refused as well.
            if (e.id <= 0 || e.id >= KeyCodeCount) return true;
            return SetEdge(keys_[static_cast<size_t>(e.id)], e.down, keysTransitioned_[static_cast<size_t>(e.id)]);
        case T::PadButton:
            if (e.id < 0 || e.id >= GamepadButtonCount) return true;
            return SetEdge(pad_[static_cast<size_t>(e.id)], e.down, padTransitioned_[static_cast<size_t>(e.id)]);
        case T::PadAxis:
            if (e.id < 0 || e.id >= GamepadAxisCount) return true;
            // std::clamp would let NaN through, so values that are not finite become 0.
            padAxes_[static_cast<size_t>(e.id)] = std::isfinite(e.value) ? std::clamp(e.value, -1.0f, 1.0f) : 0.0f;
            return true;
        case T::PadConnected:
            padConnected_ = e.down;
            // Losing the pad centres its axes and releases its held buttons, so nothing sticks.
            // The flags are written directly because SetEdge could refuse a button pressed in this
            // same frame.
            if (!e.down) {
                padAxes_.fill(0);
                for (size_t i = 0; i < pad_.size(); ++i)
                    if (pad_[i].held) {
                        pad_[i].held = false;
                        pad_[i].up = true;
                    }
            }
            return true;
        case T::Screen: ScreenSize::Set(static_cast<int>(e.position.x), static_cast<int>(e.position.y)); return true;
        case T::TouchScreen: touchScreen_ = e.down; return true;
        case T::MousePresent: mousePresent_ = e.down; return true;
    }
    return true;
}

void InputSystem::MirrorMouseFromTouches() {
    // On a touch screen the first touch doubles as mouse button 0, as game code
    // that asks "is the primary pointer down" expects.
    if (!touchScreen_) return;
    Edge& m = mouse_[0];
    if (touches_.empty()) {
        if (m.held) {
            m.held = false;
            m.up = true;
        }
        return;
    }
    // The front touch is the finger that has been down longest. If it lifts while a second finger
    // stays, button 0 goes up and stays up, because the second finger is past its Began phase.
    const Touch& t = touches_.front();
    mousePosition_ = t.position;
    if (t.phase == TouchPhase::Began && !m.held) {
        m.held = true;
        m.down = true;
    } else if (!t.Active() && m.held) {
        m.held = false;
        m.up = true;
    }
}

// Each step builds on the one before: mirroring needs the final touches, named buttons read the
// mirrored mouse state, and the gestures see a finished frame.
void InputSystem::BeginFrame() {
    const double now = Time::UnscaledTime();
    const float dt = Time::UnscaledDeltaTime();
    StartFrame();

    InputPollInfo info;
    info.frame = Time::FrameCount();
    info.unscaledTime = now;
    // The index loop stays valid if a source adds or removes sources during its poll, where an
    // iterator might not.
    for (size_t i = 0; i < sources_.size(); ++i) {
        auto keep = sources_[i];  // a source may remove itself while polled
        keep->Poll(feed_, info);
    }

    std::vector<InputEvent> events;
    // Carried events are older, so they go before the new ones. The swap also empties carry_ for
    // refilling in the loop below.
    events.swap(carry_);
    for (InputEvent& e : feed_.Take()) events.push_back(e);

    // Once an event of a finger, key or button has to wait, every later event
    // of the same one waits too, so their order is kept.
    std::vector<std::pair<InputEvent::Type, int>> blocked;
    // All touch events of one finger share a key: down and up of finger 3 both give (TouchDown,
    // 3), while key code 3 gives (Key, 3).
    auto entity = [](const InputEvent& e) {
        using T = InputEvent::Type;
        T t = e.type;
        if (t == T::TouchMove || t == T::TouchUp || t == T::TouchCancel) t = T::TouchDown;
        return std::make_pair(t, e.id);
    };
    // If a key sends down, up, down within one frame, the first down applies and the other two are
    // carried. The next frame applies the up, and the frame after that the last down.
    for (const InputEvent& e : events) {
        const auto key = entity(e);
        const bool isBlocked = std::find(blocked.begin(), blocked.end(), key) != blocked.end();
        if (isBlocked || !Apply(e, now)) {
            if (!isBlocked) blocked.push_back(key);
            carry_.push_back(e);
        }
    }
    for (Touch& t : touches_) t.deltaTime = dt;
    MirrorMouseFromTouches();
    UpdateAxes(dt);
    UpdateButtons();

    gestures_.Process(engine().world(), touches_, now);
}

// Computes a raw and an eased value for each axis. Several keys for one direction count once, and
// opposite directions cancel to 0.
void InputSystem::UpdateAxes(float dt) {
    for (const AxisBinding& b : settings_.axes) {
        AxisState& s = axisState_[b.name];
        float keys = 0;
        for (KeyCode k : b.positive)
            if (Key(k)) {
                keys += 1;
                break;
            }
        for (KeyCode k : b.negative)
            if (Key(k)) {
                keys -= 1;
                break;
            }
        float buttons = 0;
        for (GamepadButton p : b.padPositive)
            if (PadButton(p)) {
                buttons += 1;
                break;
            }
        for (GamepadButton p : b.padNegative)
            if (PadButton(p)) {
                buttons -= 1;
                break;
            }
        // A key and a pad button in the same direction add up to 2, so the sum is clamped to 1.
        const float digital = std::clamp(keys + buttons, -1.0f, 1.0f);
        float analog = 0;
        if (b.padAxis) {
            const float v = PadAxis(*b.padAxis);
            // Rescaling makes the output start at 0 on the edge of the dead zone instead of
            // jumping. With a dead zone of 0.19, a stick at 0.595 gives 0.405 / 0.81 = 0.5, and
            // full deflection still gives 1.
            if (std::fabs(v) > b.dead) analog = (v > 0 ? 1.0f : -1.0f) * (std::fabs(v) - b.dead) / (1.0f - b.dead);
        }
        // Digital input eases towards its target; the stick reads as it is.
        float& v = s.value;
        if (digital != 0) {
            // With snap, an axis at -0.6 restarts from 0 when the positive side is pressed. At
            // sensitivity 3 and a step of 0.1 s it then reads 0.3.
            if (b.snap && v != 0 && (v > 0) != (digital > 0)) v = 0;
            v = math::MoveTowards(v, digital, b.sensitivity * dt);
        } else {
            v = math::MoveTowards(v, 0.0f, b.gravity * dt);
        }
        const float sign = b.invert ? -1.0f : 1.0f;
        // The stronger of stick and digital input wins, with ties going to digital. Inversion
        // touches just the outputs, so the stored value keeps the direction that the snap test
        // compares.
        s.raw = sign * (std::fabs(analog) > std::fabs(digital) ? analog : digital);
        s.value = v;
        s.reported = sign * (std::fabs(analog) > std::fabs(v) ? analog : v);
    }
}

// Derives a button from all its bindings together. Swapping from one bound key to another without
// a gap raises no new edge, since the button as a whole stays held.
void InputSystem::UpdateButtons() {
    if (buttonState_.size() != settings_.buttons.size()) buttonState_.assign(settings_.buttons.size(), ButtonState{});
    for (size_t i = 0; i < settings_.buttons.size(); ++i) {
        const ButtonBinding& b = settings_.buttons[i];
        bool held = false;
        for (KeyCode k : b.keys) held = held || Key(k);
        for (GamepadButton p : b.pad) held = held || PadButton(p);
        for (int m : b.mouse) held = held || MouseButton(m);
        Edge& e = buttonState_[i].edge;
        // Both edges compare with the previous frame, so held has to be overwritten last.
        e.down = held && !e.held;
        e.up = !held && e.held;
        e.held = held;
    }
}

void InputSystem::Unknown(const std::string& what, const std::string& name) const {
    // The key joins kind and name, so an axis and a button of the same name are told apart.
    Log::Once(LogLevel::Warning, "input-unknown:" + what + ":" + name,
              Log::Concat("input: no ", what, " named '", name, "' in the bindings"));
}

float InputSystem::Axis(const std::string& name) const {
    auto it = axisState_.find(name);
    if (it == axisState_.end()) {
        // A bound axis has no state until the first UpdateAxes after the settings were set. It
        // reads 0 without a warning, which is kept for names missing from the bindings.
        if (!settings_.FindAxis(name)) Unknown("axis", name);
        return 0;
    }
    return it->second.reported;
}

float InputSystem::AxisRaw(const std::string& name) const {
    auto it = axisState_.find(name);
    if (it == axisState_.end()) {
        if (!settings_.FindAxis(name)) Unknown("axis", name);
        return 0;
    }
    return it->second.raw;
}

bool InputSystem::Button(const std::string& name) const {
    // The second bound guards the parallel array in case its size differs from the bindings.
    for (size_t i = 0; i < settings_.buttons.size() && i < buttonState_.size(); ++i)
        if (settings_.buttons[i].name == name) return buttonState_[i].edge.held;
    Unknown("button", name);
    return false;
}

bool InputSystem::ButtonDown(const std::string& name) const {
    for (size_t i = 0; i < settings_.buttons.size() && i < buttonState_.size(); ++i)
        if (settings_.buttons[i].name == name) return buttonState_[i].edge.down;
    Unknown("button", name);
    return false;
}

bool InputSystem::ButtonUp(const std::string& name) const {
    for (size_t i = 0; i < settings_.buttons.size() && i < buttonState_.size(); ++i)
        if (settings_.buttons[i].name == name) return buttonState_[i].edge.up;
    Unknown("button", name);
    return false;
}

// Lasts until the next UpdateAxes: a key still held then eases up from 0 again, while a deflected
// stick reads in full at once.
void InputSystem::ResetInputAxes() {
    for (auto& [name, s] : axisState_) s.value = s.raw = s.reported = 0;
}

}  // namespace engine
