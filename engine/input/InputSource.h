#pragma once
// A producer of raw input: the SDL backend, a phone backend, or ScriptedInput.
// The InputSystem polls every installed source once per frame, first thing.
#include <cstdint>

namespace engine {

class InputFeed;

struct InputPollInfo {
    int64_t frame = 0;        // engine frame number (Time::FrameCount) of this poll
    double unscaledTime = 0;  // engine unscaled time at this poll
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Push every event since the previous poll into `feed`, in order.
    virtual void Poll(InputFeed& feed, const InputPollInfo& info) = 0;
};

}  // namespace engine
