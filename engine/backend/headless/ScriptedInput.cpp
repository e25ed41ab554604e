/*
 * Builder calls append events to a list, each stamped with a copy of the cursor, so moving the
 * cursor later leaves them alone. Poll turns each stamp into a due frame, sends what is due to the
 * feed in order and then removes it. Frames are counted by calls to Poll, not taken from the
 * engine, so an instance has to be polled once per frame to keep its timing. FromJson drives the
 * same builder calls, so a JSON script plays like a coded one.
 */
#include "engine/backend/headless/ScriptedInput.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"
#include "engine/core/StrCat.h"

namespace engine {

// Placing the cursor drops the offset gathered by After, so After counts from the latest AtFrame
// or AtTime.
ScriptedInput& ScriptedInput::AtFrame(int64_t frame) {
    cursorByTime_ = false;
    cursorFrame_ = frame;
    cursorOffset_ = 0;
    return *this;
}

ScriptedInput& ScriptedInput::AtTime(double seconds) {
    cursorByTime_ = true;
    cursorTime_ = seconds;
    cursorOffset_ = 0;
    return *this;
}

ScriptedInput& ScriptedInput::After(int frames) {
    // Offsets add up and negative ones count as 0: AtFrame(2).After(3).After(2) schedules for
    // frame 7.
    cursorOffset_ += std::max(frames, 0);
    return *this;
}

// Both cursor positions are stored, but `byTime` decides which one Poll reads. The `offset`
// argument places the later parts of a compound call without moving the cursor.
ScriptedInput& ScriptedInput::Add(InputEvent e, int offset) {
    Scheduled s;
    s.byTime = cursorByTime_;
    s.frame = cursorFrame_;
    s.time = cursorTime_;
    s.offset = cursorOffset_ + std::max(offset, 0);
    // This number breaks ties within a frame and is also how Poll recognises the events it has
    // sent, so it has to stay unique.
    s.order = nextOrder_++;
    s.event = e;
    events_.push_back(s);
    return *this;
}

namespace {
// One record serves all event types: Screen carries width and height in `position`, while keys,
// pad buttons and axes carry their enum value in `id`. Poll casts them back.
InputEvent Make(InputEvent::Type t, int id, Vector2 p = {0, 0}, float v = 0, bool down = false) {
    InputEvent e;
    e.type = t;
    e.id = id;
    e.position = p;
    e.value = v;
    e.down = down;
    return e;
}
}  // namespace

using T = InputEvent::Type;

ScriptedInput& ScriptedInput::TouchDown(int finger, Vector2 p) { return Add(Make(T::TouchDown, finger, p)); }
ScriptedInput& ScriptedInput::TouchMove(int finger, Vector2 p) { return Add(Make(T::TouchMove, finger, p)); }
ScriptedInput& ScriptedInput::TouchUp(int finger, Vector2 p) { return Add(Make(T::TouchUp, finger, p)); }
ScriptedInput& ScriptedInput::TouchCancel(int finger) { return Add(Make(T::TouchCancel, finger)); }
ScriptedInput& ScriptedInput::MouseMove(Vector2 p) { return Add(Make(T::MouseMove, 0, p)); }
ScriptedInput& ScriptedInput::MouseButton(int button, bool down) {
    return Add(Make(T::MouseButton, button, {}, 0, down));
}
ScriptedInput& ScriptedInput::KeyDown(KeyCode k) { return Add(Make(T::Key, static_cast<int>(k), {}, 0, true)); }
ScriptedInput& ScriptedInput::KeyUp(KeyCode k) { return Add(Make(T::Key, static_cast<int>(k), {}, 0, false)); }
ScriptedInput& ScriptedInput::PadButtonDown(GamepadButton b) {
    return Add(Make(T::PadButton, static_cast<int>(b), {}, 0, true));
}
ScriptedInput& ScriptedInput::PadButtonUp(GamepadButton b) {
    return Add(Make(T::PadButton, static_cast<int>(b), {}, 0, false));
}
ScriptedInput& ScriptedInput::PadAxis(GamepadAxis a, float value) {
    return Add(Make(T::PadAxis, static_cast<int>(a), {}, value));
}
ScriptedInput& ScriptedInput::ScreenSize(int width, int height) {
    return Add(Make(T::Screen, 0, {static_cast<float>(width), static_cast<float>(height)}));
}
ScriptedInput& ScriptedInput::TouchScreen(bool on) { return Add(Make(T::TouchScreen, 0, {}, 0, on)); }

ScriptedInput& ScriptedInput::Tap(Vector2 p, int holdFrames, int finger) {
    Add(Make(T::TouchDown, finger, p));
    // At least one frame lies between down and up, so a hold of 0 acts as 1 and the press never
    // ends in the frame it began.
    return Add(Make(T::TouchUp, finger, p), std::max(holdFrames, 1));
}

ScriptedInput& ScriptedInput::Drag(Vector2 from, Vector2 to, int frames, int finger) {
    frames = std::max(frames, 1);
    Add(Make(T::TouchDown, finger, from));
    // Moves fill only the frames in between. From x 100 to 400 in 5 frames they land on 160, 220,
    // 280 and 340 at offsets 1 to 4, and the up lands on 400 at offset 5. With 1 frame there is no
    // move, just down and up.
    for (int i = 1; i < frames; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(frames);
        Add(Make(T::TouchMove, finger, from + (to - from) * k), i);
    }
    return Add(Make(T::TouchUp, finger, to), frames);
}

ScriptedInput& ScriptedInput::Key(KeyCode k, int holdFrames) {
    Add(Make(T::Key, static_cast<int>(k), {}, 0, true));
    return Add(Make(T::Key, static_cast<int>(k), {}, 0, false), std::max(holdFrames, 1));
}

ScriptedInput& ScriptedInput::PadButton(GamepadButton b, int holdFrames) {
    Add(Make(T::PadButton, static_cast<int>(b), {}, 0, true));
    return Add(Make(T::PadButton, static_cast<int>(b), {}, 0, false), std::max(holdFrames, 1));
}

void ScriptedInput::Poll(InputFeed& feed, const InputPollInfo& info) {
    // Script time starts at the first poll, so AtTime(0) fires there whatever the engine clock
    // says.
    if (polls_ == 0) startTime_ = info.unscaledTime;
    const int64_t frame = polls_++;
    const double t = info.unscaledTime - startTime_;
    // The pointers lead into events_, so nothing may be added or removed there until the sending
    // loop is done.
    std::vector<std::pair<int64_t, const Scheduled*>> due;
    for (Scheduled& s : events_) {
        int64_t dueFrame = 0;
        if (s.byTime) {
            // The frame is noted once, and offsets then count in frames from it: a time reached at
            // frame 60 with offset 1 falls due at frame 61. The small tolerance keeps rounding in
            // the clock from delaying an event by a frame.
            if (s.reachedAt < 0 && t + 1e-9 >= s.time) s.reachedAt = frame;
            if (s.reachedAt < 0) continue;
            dueFrame = s.reachedAt + s.offset;
        } else {
            dueFrame = s.frame + s.offset;
        }
        if (dueFrame <= frame) due.emplace_back(dueFrame, &s);
    }
    if (due.empty()) return;
    // Earlier due frames go first, then script order. A tap whose down and up are both overdue
    // still sends the down before the up.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->order < b.second->order;
    });
    std::vector<uint64_t> sent;
    for (const auto& [f, s] : due) {
        const InputEvent& e = s->event;
        switch (e.type) {
            case T::TouchDown: feed.TouchDown(e.id, e.position); break;
            case T::TouchMove: feed.TouchMove(e.id, e.position); break;
            case T::TouchUp: feed.TouchUp(e.id, e.position); break;
            case T::TouchCancel: feed.TouchCancel(e.id); break;
            case T::MouseMove: feed.MouseMove(e.position); break;
            case T::MouseButton: feed.MouseButton(e.id, e.down); break;
            case T::MouseWheel: feed.MouseWheel(e.position); break;
            case T::Key: feed.Key(static_cast<KeyCode>(e.id), e.down); break;
            case T::PadButton: feed.PadButton(static_cast<GamepadButton>(e.id), e.down); break;
            case T::PadAxis: feed.PadAxis(static_cast<GamepadAxis>(e.id), e.value); break;
            case T::PadConnected: feed.PadConnected(e.down); break;
            case T::Screen: feed.ScreenSize(static_cast<int>(e.position.x), static_cast<int>(e.position.y)); break;
            case T::TouchScreen: feed.SetTouchScreen(e.down); break;
            case T::MousePresent: feed.SetMousePresent(e.down); break;
        }
        sent.push_back(s->order);
    }
    // remove_if moves elements about, which makes the pointers in `due` useless here, so sent
    // events are matched by their order number.
    events_.erase(
        std::remove_if(events_.begin(), events_.end(),
                       [&](const Scheduled& s) { return std::find(sent.begin(), sent.end(), s.order) != sent.end(); }),
        events_.end());
}

std::optional<ScriptedInput> ScriptedInput::FromJson(const std::string& text, std::string& error) {
    using nlohmann::json;
    // The last argument turns exceptions off, so broken text comes back as a discarded value and
    // gets the same error as a missing array.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("events") || !j["events"].is_array()) {
        error = "expected {\"events\": [...]}";
        return std::nullopt;
    }
    ScriptedInput s;
    for (size_t i = 0; i < j["events"].size(); ++i) {
        const json& e = j["events"][i];
        const std::string at = StrCat("/events/", std::to_string(i));
        // Returning nullopt lets callers write `return fail(...)`. The path counts from 0, so the
        // third event is reported as /events/2.
        auto fail = [&](const std::string& what) {
            error = at + ": " + what;
            return std::nullopt;
        };
        if (!e.is_object()) return fail("expected an object");
        std::string err;
        // "frame" wins if both are given. Each event places the cursor afresh, so the array need
        // not be sorted by time.
        if (e.contains("frame")) {
            int64_t f = 0;
            if (!engine::FromJson(e["frame"], f, err) || f < 0) return fail("frame: expected a frame number >= 0");
            s.AtFrame(f);
        } else if (e.contains("time")) {
            double t = 0;
            if (!engine::FromJson(e["time"], t, err) || t < 0) return fail("time: expected seconds >= 0");
            s.AtTime(t);
        } else {
            return fail("needs \"frame\" or \"time\"");
        }
        // Both are read before the kind of input is known, so a bad finger or hold is an error
        // even in an event that makes no use of it.
        int finger = 0, hold = 1;
        if (e.contains("finger") && !engine::FromJson(e["finger"], finger, err)) return fail("finger: " + err);
        if (e.contains("hold") && (!engine::FromJson(e["hold"], hold, err) || hold < 1))
            return fail("hold: expected a frame count >= 1");
        // On a const json, operator[] needs the key to exist, so these two helpers may only be
        // called after `contains` has found it.
        auto point = [&](const char* key, Vector2& p) { return engine::FromJson(e[key], p, err); };
        auto keyName = [&](const char* key) -> std::optional<KeyCode> {
            return e[key].is_string() ? KeyFromName(e[key].get<std::string>()) : std::nullopt;
        };
        Vector2 p{0, 0};
        // The first input found in this chain wins: an event with both "tap" and "key" plays just
        // the tap.
        if (e.contains("tap")) {
            if (!point("tap", p)) return fail("tap: " + err);
            s.Tap(p, hold, finger);
        } else if (e.contains("drag")) {
            const json& d = e["drag"];
            Vector2 from, to;
            int frames = 0;
            if (!d.is_object() || !d.contains("from") || !d.contains("to") || !d.contains("frames") ||
                !engine::FromJson(d["from"], from, err) || !engine::FromJson(d["to"], to, err) ||
                !engine::FromJson(d["frames"], frames, err) || frames < 1)
                return fail("drag: expected {\"from\": [x, y], \"to\": [x, y], \"frames\": n >= 1}");
            s.Drag(from, to, frames, finger);
        } else if (e.contains("touchDown") || e.contains("touchMove") || e.contains("touchUp")) {
            const char* k = e.contains("touchDown") ? "touchDown" : e.contains("touchMove") ? "touchMove" : "touchUp";
            if (!point(k, p)) return fail(std::string(k) + ": " + err);
            // Index 5 is the letter after "touch", which is D, M or U and tells the three names
            // apart.
            if (k[5] == 'D') s.TouchDown(finger, p);
            else if (k[5] == 'M') s.TouchMove(finger, p);
            else s.TouchUp(finger, p);
        } else if (e.contains("mouseMove")) {
            if (!point("mouseMove", p)) return fail("mouseMove: " + err);
            s.MouseMove(p);
        } else if (e.contains("mouseButton")) {
            int b = 0;
            // Without "down" the event is a press; a release has to say false.
            bool down = true;
            if (!engine::FromJson(e["mouseButton"], b, err) || b < 0 || b > 2)
                return fail("mouseButton: expected 0, 1 or 2");
            if (e.contains("down") && !engine::FromJson(e["down"], down, err)) return fail("down: " + err);
            s.MouseButton(b, down);
        } else if (e.contains("key") || e.contains("keyDown") || e.contains("keyUp")) {
            const char* k = e.contains("key") ? "key" : e.contains("keyDown") ? "keyDown" : "keyUp";
            auto code = keyName(k);
            if (!code) return fail(std::string(k) + ": expected a key name");
            // "key" is three letters long, so index 3 is its terminator, while "keyDown" and
            // "keyUp" have D and U there.
            if (k[3] == '\0') s.Key(*code, hold);
            else if (k[3] == 'D') s.KeyDown(*code);
            else s.KeyUp(*code);
        } else if (e.contains("pad")) {
            auto b = e["pad"].is_string() ? GamepadButtonFromName(e["pad"].get<std::string>()) : std::nullopt;
            if (!b) return fail("pad: expected a gamepad button name");
            s.PadButton(*b, hold);
        } else if (e.contains("axis")) {
            auto a = e["axis"].is_string() ? GamepadAxisFromName(e["axis"].get<std::string>()) : std::nullopt;
            float v = 0;
            if (!a) return fail("axis: expected a gamepad axis name");
            if (!e.contains("value") || !engine::FromJson(e["value"], v, err)) return fail("value: expected a number");
            s.PadAxis(*a, v);
        } else if (e.contains("screen")) {
            // Sizes below 1 are refused before the casts, which drop any fraction: 1080.5 becomes
            // 1080.
            if (!point("screen", p) || p.x < 1 || p.y < 1) return fail("screen: expected [width, height]");
            s.ScreenSize(static_cast<int>(p.x), static_cast<int>(p.y));
        } else {
            return fail("no input in this event");
        }
    }
    return s;
}

}  // namespace engine
