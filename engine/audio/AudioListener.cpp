/*
 * Keeps the audio system's list of listeners in step with this component being switched on and
 * off, and forwards the static pause and volume calls to the audio system of the current engine.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

AudioListener::~AudioListener() {
    // system_ stays null until the first OnEnable. Removing a listener that OnDisable already took
    // out changes nothing.
    if (system_) system_->RemoveListener(this);
}

void AudioListener::SetPause(bool paused) { Engine::Current().System<AudioSystem>().SetPaused(paused); }
bool AudioListener::pause() { return Engine::Current().System<AudioSystem>().paused(); }
void AudioListener::SetVolume(float v) {
    Engine::Current().System<AudioSystem>().listenerVolume = std::clamp(v, 0.0f, 1.0f);
}
float AudioListener::volume() { return Engine::Current().System<AudioSystem>().listenerVolume; }

void AudioListener::OnEnable() {
    system_ = &engine()->System<AudioSystem>();
    system_->AddListener(this);
}

void AudioListener::OnDisable() {
    if (system_) system_->RemoveListener(this);
}

ENGINE_REGISTER(AudioListener) {}

}  // namespace engine
