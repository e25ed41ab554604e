#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

void AudioMixerGroup::SetVolumeDb(float db) {
    if (std::isnan(db)) return;
    volumeDb_ = db < AudioMixer::kMinDb ? AudioMixer::kMinDb : (db > AudioMixer::kMaxDb ? AudioMixer::kMaxDb : db);
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1;
    // The depth is bounded: groups are only ever created under an existing group.
    for (const AudioMixerGroup* g = this; g; g = g->parent_) {
        if (g->mute) return 0;
        gain *= AudioMixer::DbToLinear(g->volumeDb_);
    }
    return gain;
}

}  // namespace engine
