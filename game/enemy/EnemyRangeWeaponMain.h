#pragma once
// An enemy projectile: it flies forward (or stands, as a hit area), may home in
// on the heroine while it holds a lock-on marker, hurts her on contact, can be
// struck down by her weapon, and is gone at the end of its lifetime. Its base
// attack power becomes the damage for the stage's enemy attack level at start.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AudioManeger;
class EffectManeger;
class GameMaster;
class LevelManeger;
class controller;
namespace engine {
class Collider;
}

class EnemyRangeWeaponMain : public engine::Component {
public:
    // The physics layer the shot templates put enemy shots on.
    static constexpr int kLayer = 8;

    std::string hitEffectName;
    std::string hitSeName;
    int attackAttribute = 0;
    int64_t rangeWeaponDamage = 0;
    float speedNormal = 0;
    bool hitCheckOnly = false;
    bool playerTarget = false;
    float turnSpeed = 0;
    float lifeTime = 1;
    float hormingStartTime = 0;
    // false: the first contact destroys it; true: it flies on through.
    bool destroyOfHit = false;
    int lockOnMakerNum = -1;
    bool hormingFlag = false;
    engine::Vector3 target{0, 0, 0};

    engine::Ref<engine::GameObject> playerObj;
    engine::Ref<controller> heroineControllScript;
    engine::Ref<EffectManeger> effectManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<GameMaster> gameMasterScript;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnDestroy() override;

    void TargetHorming();
    void TargetLook();

private:
    void Vanish();
    void MarkerRelease();
    bool gone_ = false;
};
