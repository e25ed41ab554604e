#pragma once
// One bus of a mixer ("Master", "BGM", "SE", ...). Its volume is in decibels;
// the linear gains of a group and all its parents multiply.
#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
        : mixer_(&mixer), name_(std::move(name)), parent_(parent) {}

    const std::string& name() const { return name_; }
    AudioMixer& mixer() const { return *mixer_; }
    AudioMixerGroup* parent() const { return parent_; }

    float volumeDb() const { return volumeDb_; }
    // Clamped to AudioMixer::kMinDb .. kMaxDb; a NaN is ignored.
    void SetVolumeDb(float db);
    bool mute = false;

    // Own gain times every parent's; 0 when this or a parent is muted or at -80 dB.
    float EffectiveGain() const;

private:
    AudioMixer* mixer_;
    std::string name_;
    AudioMixerGroup* parent_;
    float volumeDb_ = 0;
};

}  // namespace engine
