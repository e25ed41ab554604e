#pragma once
// What some enemies do once they are dead: an effect that follows the body,
// a sound, and after `colliderPopTime` either a range attack fired from the
// body or an object left where it fell. The wave's enemy count goes down when
// that step has run, so the room waits for it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

class AudioManeger;
class GameMaster;

class EnamyActionAfterDeath : public engine::Component {
public:
    // The body is removed this long after the death; the delayed step must come first.
    static constexpr float kBodyLifetime = 2.8f;

    std::shared_ptr<const engine::Template> deathEffect;
    float destroyTime = 1;
    std::string deathEffectSE;
    std::shared_ptr<const engine::Template> colliderObject;
    float colliderPopTime = 0;
    std::string deathAfterRangeCommand;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::GameObject> effectObj;

    void Update() override;
    void OnDestroy() override;

    void EnemyAfterDeathStart(AudioManeger* audio);
    engine::Routine colliderPop();
    void DethAfterRangeWeapon();

private:
    void CountOut();
    bool started_ = false;
    bool counted_ = false;
};
