/*
 * Waits for the blackboard's success flag, then scales the button up, and turns a press into a
 * call on the hub. Awake looks up the managers and lowers the flag, Update watches it, and
 * NowTutorialSkipButtonPush lowers it again before the hub is told to go on. A click, a call by
 * name and PressShown all end in that same press method.
 */
#include "game/ui/TutorialSuccessButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(TutorialSuccessButton) {
    r.Field("battleAttributeFlag", &TutorialSuccessButton::battleAttributeFlag);
    r.Method("NowTutorialSkipButtonPush", &TutorialSuccessButton::NowTutorialSkipButtonPush);
}

namespace {
template <typename T>
T* On(const char* objectName) {
    engine::GameObject* o = engine::Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void TutorialSuccessButton::Awake() {
    gameMasterScript = On<GameMaster>("GameMaster");
    gameMasterBaclCoardScript = On<BlackBoard>("GameMaster");
    audioManegerScript = On<AudioManeger>("AudioManeger");
    uiManegerScript = On<UIManeger>("UIManeger");
    // A flag still raised from an earlier exercise would make the first Update show the button
    // before this exercise is passed.
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->tutorialSuccessFlag = false;
    oldSuccessFlag = false;
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { NowTutorialSkipButtonPush(); });
}

void TutorialSuccessButton::Update() {
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    // oldSuccessFlag latches on the first raised flag, so the scale-up starts once for this button
    // and is not restarted while the flag stays true.
    if (oldSuccessFlag || !board || !board->tutorialSuccessFlag) return;
    oldSuccessFlag = true;
    engine::Tween::Scale(transform(), 1.0f, 0.3f);
}

void TutorialSuccessButton::NowTutorialSkipButtonPush() {
    engine::Tween::Scale(transform(), 0.0f, 0.2f);
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->tutorialSuccessFlag = false;
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("Pickup&Clicks13 - Mono", {0, 0, 0});
    if (GameMaster* hub = gameMasterScript.Get()) {
        if (battleAttributeFlag) hub->BossBattleStartInit();
        else hub->TutorialSuccessToOver();
    }
    engine::Destroy(gameObject());
}

void TutorialSuccessButton::PressShown(const char* who, BlackBoard* board) {
    engine::GameObject* o = engine::Find(kObjectName);
    if (TutorialSuccessButton* button = o ? o->GetComponent<TutorialSuccessButton>() : nullptr) {
        // Going through the normal press keeps the sound, the hub call and the removal the same as
        // for a player's click.
        button->NowTutorialSkipButtonPush();
        return;
    }
    engine::Log::Warning(who, ": no \"", kObjectName, "\" to press; the lesson goes on without it");
    if (board) board->tutorialSuccessFlag = false;
}
