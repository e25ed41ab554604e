#pragma once
// An input source that replays a script of touches, drags, taps, keys and
// gamepad input, for tests and the headless demo. Calls schedule events at a
// cursor: a frame of the script (its first poll is frame 0) or a time in
// unscaled seconds since its first poll. Compound calls (Tap, Drag, Key,
// PadButton) start at the cursor and span the frames after it; they do not
// move the cursor. Events scheduled for a frame already past fire at the next poll.
//
//   auto s = std::make_shared<ScriptedInput>();
//   s->AtFrame(2).Tap({100, 200}).AtFrame(10).Drag({100, 100}, {400, 100}, 5).AtTime(1.0).Key(KeyCode::Escape);
//   engine.System<InputSystem>().AddSource(s);
//
// JSON form (FromJson): {"events": [{"frame": 2, "tap": [100, 200], "hold": 1, "finger": 0},
//   {"time": 1.0, "drag": {"from": [100, 100], "to": [400, 100], "frames": 5}},
//   {"frame": 3, "key": "Escape", "hold": 1}, {"frame": 3, "pad": "A", "hold": 2},
//   {"frame": 4, "axis": "LeftX", "value": 1}, {"frame": 5, "touchDown": [1, 2]}, {"frame": 6, "touchUp": [1, 2]},
//   {"frame": 5, "touchMove": [1, 2]}, {"frame": 5, "mouseMove": [1, 2]}, {"frame": 5, "mouseButton": 0, "down": true},
//   {"frame": 5, "keyDown": "A"}, {"frame": 6, "keyUp": "A"}, {"frame": 0, "screen": [1080, 1920]}]}
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputFeed.h"
#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInput : public InputSource {
public:
    ScriptedInput& AtFrame(int64_t frame);
    ScriptedInput& AtTime(double seconds);
    // The cursor a number of frames later (in time mode: frames after the time is reached).
    ScriptedInput& After(int frames);

    ScriptedInput& TouchDown(int finger, Vector2 p);
    ScriptedInput& TouchMove(int finger, Vector2 p);
    ScriptedInput& TouchUp(int finger, Vector2 p);
    ScriptedInput& TouchCancel(int finger);
    ScriptedInput& MouseMove(Vector2 p);
    ScriptedInput& MouseButton(int button, bool down);
    ScriptedInput& KeyDown(KeyCode k);
    ScriptedInput& KeyUp(KeyCode k);
    ScriptedInput& PadButtonDown(GamepadButton b);
    ScriptedInput& PadButtonUp(GamepadButton b);
    ScriptedInput& PadAxis(GamepadAxis a, float value);
    ScriptedInput& ScreenSize(int width, int height);
    ScriptedInput& TouchScreen(bool on);

    // Down at the cursor, up `holdFrames` frames later at the same point.
    ScriptedInput& Tap(Vector2 p, int holdFrames = 1, int finger = 0);
    // Down at `from` at the cursor, moving in equal steps, up at `to` `frames` frames later.
    ScriptedInput& Drag(Vector2 from, Vector2 to, int frames, int finger = 0);
    ScriptedInput& Key(KeyCode k, int holdFrames = 1);
    ScriptedInput& PadButton(GamepadButton b, int holdFrames = 1);

    void Poll(InputFeed& feed, const InputPollInfo& info) override;

    // The script frame the next poll will be.
    int64_t NextFrame() const { return polls_; }
    size_t Pending() const { return events_.size(); }
    bool Finished() const { return events_.empty(); }
    void Clear() { events_.clear(); }

    // Builds a script from its JSON form; nullopt with `error` (naming the event) when malformed.
    static std::optional<ScriptedInput> FromJson(const std::string& text, std::string& error);

private:
    struct Scheduled {
        bool byTime = false;
        int64_t frame = 0;
        double time = 0;
        int offset = 0;
        int64_t reachedAt = -1;  // time mode: the frame the time was reached
        uint64_t order = 0;
        InputEvent event;
    };
    ScriptedInput& Add(InputEvent e, int offset = 0);

    bool cursorByTime_ = false;
    int64_t cursorFrame_ = 0;
    double cursorTime_ = 0;
    int cursorOffset_ = 0;
    std::vector<Scheduled> events_;
    uint64_t nextOrder_ = 0;
    int64_t polls_ = 0;
    double startTime_ = 0;
};

}  // namespace engine
