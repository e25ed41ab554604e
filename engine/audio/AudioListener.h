#pragma once
// The ears of the scene, usually on the main camera: 3D sources are attenuated
// and panned from its position and facing. The first enabled listener hears.
// The static pause and volume act on all sound output.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    ~AudioListener() override;

    // Global pause of every voice and the music (the current engine's audio).
    static void SetPause(bool paused);
    static bool pause();
    // Master gain after every mixer, 0..1.
    static void SetVolume(float volume);
    static float volume();

    void OnEnable() override;
    void OnDisable() override;

private:
    class AudioSystem* system_ = nullptr;
};

}  // namespace engine
