/*
 * Polls the input on every frame and passes a release of the button on to OpeningManeger, which
 * Start looks up by name.
 */
#include "game/menus/home/OpeningButtonCheck.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "game/menus/home/OpeningManeger.h"

ENGINE_REGISTER(OpeningButtonCheck) { r.Field("pushButtonname", &OpeningButtonCheck::pushButtonname); }

void OpeningButtonCheck::Start() {
    if (engine::GameObject* o = engine::Find("OpeningManeger"))
        OpeningManegerScript = o->GetComponent<OpeningManeger>();
    UpdateFlag = true;
}

void OpeningButtonCheck::Update() {
    if (!engine::Input::GetButtonUp(pushButtonname)) return;
    engine::Log::Info("push!!!!!!!!!!!!!!!!!!!!");
    // Repeated releases may all call this: BeginLeaving in OpeningManeger lets one request
    // through.
    if (OpeningManeger* opening = OpeningManegerScript.Get()) opening->StartGameMain();
}
