/*
 * Turns a touch on the portal into a question for the UI manager. The destination is three
 * strings, filled through the registered fields or by PortalJunpAreaSet; OnTriggerEnter translates
 * what the player reads but passes the dungeon and area names on unchanged.
 */
#include "game/stage/PortalMain.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(PortalMain) {
    r.Field("portalJumpAreaMessage", &PortalMain::portalJumpAreaMessage);
    r.Field("portalJumpAreaDungeonName", &PortalMain::portalJumpAreaDungeonName);
    r.Field("portalJumpAreaFileName", &PortalMain::portalJumpAreaFileName);
}

void PortalMain::Start() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (!gameMasterScript) engine::Log::Error("PortalMain: no GameMaster on the object \"GameMaster\"");
}

void PortalMain::PortalJunpAreaSet(std::string label, std::string dungeon, std::string area) {
    portalJumpAreaMessage = std::move(label);
    portalJumpAreaDungeonName = std::move(dungeon);
    portalJumpAreaFileName = std::move(area);
}

void PortalMain::OnTriggerEnter(engine::Collider*) {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub || hub->battleFlag) return;
    engine::GameObject* cam = hub->mainCameraObj.Get();
    auto* follow = cam ? cam->GetComponent<ThirdPersonCamera>() : nullptr;
    // A touch during a focus view is ignored, so no second question opens over it. Without a
    // camera the question is still asked, just without the focus.
    if (follow && follow->viewFocusFlag) return;
    if (follow) follow->ObjectFocusViewSet(gameObject(), 0);
    TranslattionManeger* t = hub->translattionManeger.Get();
    // Without a translation manager the Japanese text is shown as it stands.
    const auto T = [t](const std::string& jp) { return t ? t->TranslationMessageToLocal(jp) : jp; };
    // A random floor's label is made at run time and has no translation row.
    const std::string label = hub->nowPlayAreaName == "RandomArea" ? portalJumpAreaMessage : T(portalJumpAreaMessage);
    // Two lines result: the target line, then the destination prefix with the label directly
    // behind it. The question itself goes to the UI separately.
    mes = T(portalMessage1) + "\n" + T(portalMessage2) + label + "\n";
    if (UIManeger* ui = hub->uiManegerScript.Get())
        ui->PortalMessageInit(mes, T(portalMessage3), portalJumpAreaDungeonName, portalJumpAreaFileName);
}
