/*
 * Links the button object to the hub and the pause manager when it starts. A click goes through
 * PauseButtonPushInit to the manager's PauseButtonPush, which decides whether a pause may begin.
 * Pointer down and up only raise and lower a flag on the hub and start no pause themselves.
 */
#include "game/ui/PauseButtonReceved.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/PauseMenuManeger.h"

ENGINE_REGISTER(PauseButtonReceved) {
    r.Method("PauseButtonPushInit", &PauseButtonReceved::PauseButtonPushInit);
    r.Method("PointerDown", &PauseButtonReceved::PointerDown);
    r.Method("PointerUp", &PauseButtonReceved::PointerUp);
}

void PauseButtonReceved::Start() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = gameMasterObj ? gameMasterObj->GetComponent<GameMaster>() : nullptr;
    if (engine::GameObject* pause = engine::Find("PauseMenuManeger"))
        pauseMenuManegerScript = pause->GetComponent<PauseMenuManeger>();
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        clickListener_ = button->onClick.AddListener([this] { PauseButtonPushInit(); });
    GameMaster* gm = gameMasterScript.Get();
    // Without the hub the setup ends here: the click listener is already in place, but the manager
    // gets no pauseButtonScriptGet call and no pointer listeners are added.
    if (!gm) {
        engine::Log::Error("PauseButtonReceved: no GameMaster on the object \"GameMaster\"");
        return;
    }
    gm->TopSettingButtonImageSet();
    if (PauseMenuManeger* pause = pauseMenuManegerScript.Get()) pause->pauseButtonScriptGet();
    else engine::Log::Error("PauseButtonReceved: no PauseMenuManeger on the object \"PauseMenuManeger\"");
    auto* trigger = gameObject()->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = gameObject()->AddComponent<engine::EventTrigger>();
    trigger->AddListener(engine::PointerEventType::PointerDown, [this](engine::PointerEventData&) { PointerDown(); });
    trigger->AddListener(engine::PointerEventType::PointerUp, [this](engine::PointerEventData&) { PointerUp(); });
}

void PauseButtonReceved::OnDestroy() {
    // -1 stands for no click listener, as on an object without a Button, so a second call does
    // nothing.
    if (clickListener_ < 0) return;
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.RemoveListener(clickListener_);
    clickListener_ = -1;
}

void PauseButtonReceved::PauseButtonPushInit() {
    if (PauseMenuManeger* pause = pauseMenuManegerScript.Get()) pause->PauseButtonPush();
}

void PauseButtonReceved::PointerDown() {
    GameMaster* gm = gameMasterScript.Get();
    // The flag goes up only while pausing is allowed. PointerUp lowers it without a condition, and
    // the manager's PauseRecover lowers it as well when play resumes.
    if (gm && gm->pauseOKFlag && !gm->pauseImagePushFlag) gm->pauseImagePushFlag = true;
}

void PauseButtonReceved::PointerUp() {
    if (GameMaster* gm = gameMasterScript.Get()) gm->pauseImagePushFlag = false;
}
