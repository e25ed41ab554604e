/*
 * Converts between decibels and linear gain and builds the group tree on demand. The mixer owns
 * its groups in one vector with Master in front, while parents and exposed parameters are plain
 * pointers to them. Those pointers hold because every group has its own allocation and no code
 * here removes one.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr));
}

float AudioMixer::DbToLinear(float db) {
    // The negated comparison also sends NaN to silence. Above the limit, -20 dB gives 10^-1 = 0.1
    // and +20 dB gives 10.
    if (!(db > kMinDb)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::LinearToDb(float gain) {
    if (!(gain > 0.0f)) return kMinDb;
    const float db = 20.0f * std::log10(gain);
    return db < kMinDb ? kMinDb : db;
}

AudioMixer& AudioMixer::Default() { return Engine::Current().System<AudioSystem>().DefaultMixer(); }
AudioMixer& AudioMixer::Named(const std::string& name) { return Engine::Current().System<AudioSystem>().Mixer(name); }

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

AudioMixerGroup& AudioMixer::Group(const std::string& name, const std::string& parent) {
    if (AudioMixerGroup* g = FindGroup(name)) return *g;
    // A missing parent is created first, under Master. A group named as its own parent goes to
    // Master too; otherwise Group(parent) would create it and the push below would add a second
    // group of the same name.
    AudioMixerGroup* p = parent.empty() || parent == name ? &Master() : &Group(parent);
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, name, p));
    return *groups_.back();
}

void AudioMixer::ExposeVolume(const std::string& parameter, const std::string& group) {
    // Exposing a parameter again points it at the new group.
    exposed_[parameter] = &Group(group);
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) {
        Log::Once(LogLevel::Warning, "mixer:" + name_ + ":" + parameter,
                  Log::Concat("audio mixer '", name_, "' has no exposed parameter '", parameter, "'"));
        return false;
    }
    it->second->SetVolumeDb(db);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    db = it->second->volumeDb();
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    it->second->SetVolumeDb(0);
    return true;
}

}  // namespace engine
