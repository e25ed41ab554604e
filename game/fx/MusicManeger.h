#pragma once
// A small sound holder with its own three sources; it can replay its swing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

class MusicManeger : public engine::Component {
public:
    engine::Ref<engine::AudioSource> BGMaudioSource;
    engine::Ref<engine::AudioSource> SEaudioSource;
    engine::Ref<engine::AudioSource> VOICEaudioSource;

    void PlayerSlashSE();
};
