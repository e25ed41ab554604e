#pragma once
// The voice bookkeeping every audio device keeps the same way: voices by
// handle, fresh clip and voice handles, the global pause flag, and play
// positions counted from real time (neither silence nor a mixer channel can
// say where a voice is). `Voice` has at least `double time` and `double length`.
#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace engine {

template <typename Voice>
class VoiceBook : public AudioDevice {
public:
    bool IsPaused() const override { return paused_; }
    double VoiceTime(VoiceHandle voice) const override {
        const Voice* v = FindVoice(voice);
        return v ? v->time : 0.0;
    }

protected:
    Voice* FindVoice(VoiceHandle voice) {
        auto it = voices_.find(voice);
        return it == voices_.end() ? nullptr : &it->second;
    }
    const Voice* FindVoice(VoiceHandle voice) const {
        auto it = voices_.find(voice);
        return it == voices_.end() ? nullptr : &it->second;
    }
    ClipHandle NewClipHandle() { return nextClip_++; }
    VoiceHandle NewVoiceHandle() { return nextVoice_++; }

    // Moves a play position on by `seconds`. A looping one wraps round its length;
    // one that does not loop stops at the end, and then the answer is false.
    static bool Advance(double& time, double length, double seconds, bool loop) {
        time += seconds;
        if (time < length) return true;
        if (loop && length > 0) {
            time = std::fmod(time, length);
            return true;
        }
        time = length;
        return false;
    }

    std::unordered_map<VoiceHandle, Voice> voices_;
    bool paused_ = false;

private:
    ClipHandle nextClip_ = 1;
    VoiceHandle nextVoice_ = 1;
};

}  // namespace engine
