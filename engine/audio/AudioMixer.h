#pragma once
// A mixer: a tree of groups under "Master" and named volume parameters exposed
// to code ("BGMVolume" -> the BGM group's volume in dB). Sources name the group
// they feed; the group chain decides how loud they come out.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioMixer {
public:
    static constexpr float kMinDb = -80.0f;  // silence
    static constexpr float kMaxDb = 20.0f;

    explicit AudioMixer(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // 10^(dB/20); -80 dB and below (and NaN) are silence.
    static float DbToLinear(float db);
    // 20·log10(gain), at least -80.
    static float LinearToDb(float gain);

    // The current engine's default mixer (named "Mixer"), and mixers by name.
    static AudioMixer& Default();
    static AudioMixer& Named(const std::string& name);

    const std::string& name() const { return name_; }
    AudioMixerGroup& Master() { return *groups_.front(); }

    // The named group, created under `parent` (created under Master if need be)
    // when it does not exist yet. An existing group keeps its parent.
    AudioMixerGroup& Group(const std::string& name, const std::string& parent = "Master");
    AudioMixerGroup* FindGroup(const std::string& name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return groups_; }

    // Exposes the volume of `group` (created if need be) as `parameter`.
    void ExposeVolume(const std::string& parameter, const std::string& group);
    // Sets an exposed parameter in dB; false (logged once) for a name not exposed.
    bool SetFloat(const std::string& parameter, float db);
    bool GetFloat(const std::string& parameter, float& db) const;
    bool ClearFloat(const std::string& parameter);  // back to 0 dB

private:
    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::unordered_map<std::string, AudioMixerGroup*> exposed_;
};

}  // namespace engine
