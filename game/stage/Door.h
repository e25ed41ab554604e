#pragma once
// A plain door that stands open while something is in its trigger: the animator
// bool "Open" follows what enters and leaves, and the door's own source sounds
// as it opens.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class Door : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
