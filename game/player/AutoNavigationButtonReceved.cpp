/*
 * Passes presses on one direction button to the heroine's auto-play driver and mirrors the
 * button's held state on the blackboard. Start finds the shared objects and hooks up the click,
 * pointer-down and pointer-up handlers. The blackboard's autoNavigationDispFlag links this button
 * to the rest of the pad: Update makes the button pressable while it is up, and a click that
 * starts a route lowers it.
 */
#include "game/player/AutoNavigationButtonReceved.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/player/AutoNavigationManeger.h"
#include "game/player/AutoPlayControll.h"

ENGINE_REGISTER(AutoNavigationButtonReceved) {
    r.Field("autoMoveDirection", &AutoNavigationButtonReceved::autoMoveDirection);
    r.Method("AutoNavigationDirectionButtonPushInit",
             &AutoNavigationButtonReceved::AutoNavigationDirectionButtonPushInit);
    r.Method("PushAutoNavigationButtonImage", &AutoNavigationButtonReceved::PushAutoNavigationButtonImage);
    r.Method("ReleaceAutoNavigationButtonImage", &AutoNavigationButtonReceved::ReleaceAutoNavigationButtonImage);
    r.Method("AutoNavigationDirectionButtonPushInitXX",
             &AutoNavigationButtonReceved::AutoNavigationDirectionButtonPushInitXX);
}

void AutoNavigationButtonReceved::FindReferences() {
    // Looks up what is still empty, so repeated calls are cheap and pick up objects that did not
    // exist at Start.
    if (!gameMasterObj) gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* hubObj = gameMasterObj.Get()) {
        if (!gameMasterScript) gameMasterScript = hubObj->GetComponent<GameMaster>();
        if (!gameMasterBaclCoardScript) gameMasterBaclCoardScript = hubObj->GetComponent<BlackBoard>();
    }
    if (!AutoNavigationManegerScript)
        if (engine::GameObject* stage = engine::Find("StageMakeManeger"))
            AutoNavigationManegerScript = stage->GetComponent<AutoNavigationManeger>();
}

void AutoNavigationButtonReceved::Start() {
    FindReferences();
    // The listeners hold a Ref and test it when called, instead of capturing a bare this that
    // could outlive the component.
    engine::Ref<AutoNavigationButtonReceved> self = this;
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            if (AutoNavigationButtonReceved* me = self.Get()) me->AutoNavigationDirectionButtonPushInit();
        });
    if (auto* trigger = gameObject()->GetComponent<engine::EventTrigger>()) {
        trigger->AddListener(engine::PointerEventType::PointerDown, [self](engine::PointerEventData&) {
            if (AutoNavigationButtonReceved* me = self.Get()) me->PushAutoNavigationButtonImage();
        });
        trigger->AddListener(engine::PointerEventType::PointerUp, [self](engine::PointerEventData&) {
            if (AutoNavigationButtonReceved* me = self.Get()) me->ReleaceAutoNavigationButtonImage();
        });
    }
}

void AutoNavigationButtonReceved::Update() {
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->SetInteractable(board && board->autoNavigationDispFlag);
}

void AutoNavigationButtonReceved::AutoNavigationDirectionButtonPushInit() {
    FindReferences();
    GameMaster* hub = gameMasterScript.Get();
    // Battles block a new route, and without the hub there is no driver to start.
    if (!hub || hub->battleFlag) return;
    // Lowering the flag disables this button on its next Update, which keeps a second click from
    // restarting the route.
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->autoNavigationDispFlag = false;
    // Heroine and driver are read from the hub again on each press, unlike the cached references,
    // so a replaced heroine is followed.
    playerObjectNow = hub->playerObjectNow;
    AutoPlayControllScript = hub->autoPlayControllScript;
    if (AutoPlayControll* driver = AutoPlayControllScript.Get()) driver->AutoNavigationFirstInit(autoMoveDirection);
}

void AutoNavigationButtonReceved::PushAutoNavigationButtonImage() {
    engine::Log::Info("ぼたんぼたんぼたんぼたんぼたんぼたんぼたんぼたんが押された");
    FindReferences();
    // Stays up until the pointer-up handler lowers it, so it covers the whole hold and not just
    // the click.
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->autoNavigationImageFlag = true;
}

void AutoNavigationButtonReceved::ReleaceAutoNavigationButtonImage() {
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->autoNavigationImageFlag = false;
}
