#include "game/fx/EffectManeger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/flow/GameMaster.h"
#include "game/player/controller.h"

ENGINE_REGISTER(EffectManeger) {
    r.Method("EffectManegerInit", &EffectManeger::EffectManegerInit);
    r.Method("EffectObjectNumberGet", &EffectManeger::EffectObjectNumberGet);
}

void EffectManeger::Start() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (!gameMasterScript) engine::Log::Error("EffectManeger: no GameMaster on the object \"GameMaster\"");
    EffectManegerInit();
}

void EffectManeger::EffectManegerInit() {
    // Pending requests belong to the play being left.
    effectObjectQueIndex = 0;
    cnt = 0;
}

void EffectManeger::PlayerObjectSet(engine::GameObject* heroine) {
    playerObject = heroine;
    playerTransform = heroine ? heroine->transform() : nullptr;
    playerScript = heroine ? heroine->GetComponent<controller>() : nullptr;
}

void EffectManeger::EffectObjectQueSet(std::string name, engine::Vector3 position) {
    // No fill count: more than 299 requests between two drains overwrite the oldest.
    particleQueBuffer[effectObjectQueIndex] = {std::move(name), position};
    effectObjectQueIndex = effectObjectQueIndex == kRingSize - 1 ? 0 : effectObjectQueIndex + 1;
}

void EffectManeger::Update() {
    // Paused: requests wait for the first frame that runs again.
    if (engine::Time::TimeScale() == 0.0f) return;
    while (cnt != effectObjectQueIndex) {
        const ParticleQue& q = particleQueBuffer[cnt];
        EffectObjectSet(EffectObjectNumberGet(q.name), q.particlePosition.x, q.particlePosition.y,
                        q.particlePosition.z);
        cnt = cnt == kRingSize - 1 ? 0 : cnt + 1;
    }
}

int EffectManeger::EffectObjectNumberGet(std::string name) {
    const std::string clone = name + "(Clone)";
    for (int i = 0; i < kPoolSize; ++i)
        if (particleObjectBuffer[i].name == clone) return i;
    return -1;
}

void EffectManeger::EffectObjectSet(int num, float x, float y, float z) {
    if (num < 0 || num >= kPoolSize) {
        engine::Log::Once(engine::LogLevel::Warning, "EffectManeger.unknown",
                          "EffectManeger: an effect name matches no pooled effect");
        return;
    }
    engine::GameObject* o = particleObjectBuffer[num].object.Get();
    if (!o) return;
    o->transform()->SetPosition({x, y, z});
}

void EffectManeger::EffectObjectSetNow(std::string name, float x, float y, float z) {
    EffectObjectSet(EffectObjectNumberGet(name), x, y, z);
}

void EffectManeger::EffectObjectEntry(engine::GameObject* instance) {
    if (!instance) return;
    if (particleObjectBufferIndex >= kPoolSize) {
        engine::Log::Warning("EffectManeger: the pool holds ", kPoolSize, " effects; \"", instance->name(),
                             "\" is left out");
        return;
    }
    particleObjectBuffer[particleObjectBufferIndex++] = {instance->name(), instance};
}

void EffectManeger::TimeScaleZeroEffectInit(float /*stopTime*/, float effectTime, engine::GameObject* /*effect*/) {
    const float stored = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    StartRoutine(TimeScaleZeroWait(effectTime, stored));
}

engine::Routine EffectManeger::TimeScaleZeroWait(float effectTime, float storedScale) {
    co_await engine::WaitRealtime(effectTime);
    engine::Time::SetTimeScale(storedScale);
}

void EffectManeger::EnemyHpGageSet(float /*ratio*/, float /*x*/, float /*y*/, float /*z*/, float /*yaw*/,
                                   bool /*bossFlag*/) {}
