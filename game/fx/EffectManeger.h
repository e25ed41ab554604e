#pragma once
// The effect service of the main scene, on the object "EffectManeger": effects
// are pooled once and requested by name, mostly through a ring of 300 requests
// that any code fills during a frame and the manager drains once per frame.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class GameMaster;
class controller;

class EffectManeger : public engine::Component {
public:
    static constexpr int kPoolSize = 24;
    // The effect camera ("TapEffectObjCamera") and the layer only it draws.
    static constexpr int kEffectLayer = 12;
    static constexpr float kEffectCameraSize = 5.0f;
    static inline const engine::Vector3 kEffectCameraPosition{0.0f, 10000.0f, 0.0f};
    static constexpr int kRingSize = 300;

    struct ParticleObject {
        std::string name;  // the instance's name: template name + "(Clone)"
        engine::Ref<engine::GameObject> object;
    };
    struct ParticleQue {
        std::string name;  // without "(Clone)"
        engine::Vector3 particlePosition{0, 0, 0};
    };

    std::array<ParticleObject, kPoolSize> particleObjectBuffer;
    int particleObjectBufferIndex = 0;
    std::array<ParticleQue, kRingSize> particleQueBuffer;
    int effectObjectQueIndex = 0;  // write index
    int cnt = 0;                   // read index
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::GameObject> playerObject;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<controller> playerScript;

    void Start() override;
    void Update() override;

    void EffectManegerInit();
    void PlayerObjectSet(engine::GameObject* heroine);
    void EffectObjectQueSet(std::string name, engine::Vector3 position);
    void EffectObjectSetNow(std::string name, float x, float y, float z);
    int EffectObjectNumberGet(std::string name);
    void EffectObjectSet(int num, float x, float y, float z);
    void EffectObjectEntry(engine::GameObject* instance);
    void TimeScaleZeroEffectInit(float stopTime, float effectTime, engine::GameObject* effect);
    // One enemy's HP gauge for this frame: ratio 0..1, gauge position, yaw in degrees.
    void EnemyHpGageSet(float ratio, float x, float y, float z, float yaw, bool bossFlag);

private:
    engine::Routine TimeScaleZeroWait(float effectTime, float storedScale);
};
