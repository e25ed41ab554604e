/*
 * Each frame checks the heroine's hit chain and runs down the delay before the board scales in.
 * inFlag and inFlagScale let the success and the scaling happen once each, and both outcomes,
 * success and retry, are handed to the hub.
 */
#include "game/ui/Tutorial50ChainSuccess.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/flow/GameMaster.h"
#include "game/player/controller.h"

ENGINE_REGISTER(Tutorial50ChainSuccess) { r.Method("RetryButtonPush", &Tutorial50ChainSuccess::RetryButtonPush); }

void Tutorial50ChainSuccess::Awake() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (GameMaster* hub = gameMasterScript.Get()) playerObjectNowScript = hub->playerObjectNowScript;
    inFlag = true;
    inFlagScale = true;
    workOne = {1, 1, 1};
    scaleInTime = 3;
}

void Tutorial50ChainSuccess::Start() {
    // The listener captures a Ref and tests it on each click, instead of relying on a bare this.
    engine::Ref<Tutorial50ChainSuccess> self = this;
    if (auto* button = gameObject()->GetComponentInChildren<engine::Button>())
        button->onClick.AddListener([self] {
            if (Tutorial50ChainSuccess* board = self.Get()) board->RetryButtonPush();
        });
}

void Tutorial50ChainSuccess::Update() {
    if (!inFlag) return;
    // The hub may have had no heroine yet in Awake, so the lookup is repeated until it gives one.
    if (!playerObjectNowScript)
        if (GameMaster* hub = gameMasterScript.Get()) playerObjectNowScript = hub->playerObjectNowScript;
    const controller* heroine = playerObjectNowScript.Get();
    if (heroine && heroine->comboHitCounter >= kChainGoal) {
        // Lowered first, so success is reported once; a chain completed within the first 3 s
        // leaves the board unscaled.
        inFlag = false;
        if (GameMaster* hub = gameMasterScript.Get()) hub->Tutorial50CjainSuccess();
        return;
    }
    scaleInTime -= engine::Time::DeltaTime();
    if (inFlagScale && scaleInTime < 0) {
        inFlagScale = false;
        engine::Tween::Scale(transform(), workOne, 0.2f);
    }
}

void Tutorial50ChainSuccess::RetryButtonPush() {
    if (GameMaster* hub = gameMasterScript.Get()) hub->Tutorial50FalseMenuRetryButtonPlay();
}
