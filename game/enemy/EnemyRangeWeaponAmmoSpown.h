#pragma once
// A spawner that marches shots away from itself in a line: after a delay it
// makes one shot every interval, a step further each time, growing or
// shrinking by a scale step, until its shots are spent; it removes itself at
// the end of its lifetime.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"

class AudioManeger;

class EnemyRangeWeaponAmmoSpown : public engine::Component {
public:
    static constexpr int kMaxShots = 64;

    std::shared_ptr<const engine::Template> ammoObj;
    engine::Vector3 startOffsetPos{0, 0, 0};
    int ammoCounter = 0;
    float distance = 1;
    float lifeTime = 1;
    float startSpowntime = 0;
    float nextSpownTime = 0.1f;
    bool directionCopy = false;
    float scaleDelta = 0;
    float originalScale = 1;
    float forwardOffset = 0;
    std::string hitSeName;

    float nextSpownTimeWork = 0;
    bool spownFlag = false;
    engine::Vector3 work1{0, 0, 0};
    engine::Vector3 work2{0, 0, 0};
    int counter = 0;
    float scaleW = 1;
    engine::Ref<engine::GameObject> pref;
    engine::Ref<AudioManeger> audioManegerScript;

    void Awake() override;
    void Start() override;
    void Update() override;
};
