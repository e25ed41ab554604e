/*
 * Slides the mini map against the movement of the followed transform, so that her place on it
 * stays near a fixed centre. AllMiniMapStart supplies that transform and the chip size and starts
 * the following; from then on Update shifts the map until MiniMapStop, while its scaling runs
 * regardless. The size setting is read from the board at the start and in MeshRendrerON, so a
 * change made in between shows at the next of these calls.
 */
#include "game/stage/AllMiniMapMain.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Screen.h"
#include "game/flow/BlackBoard.h"

ENGINE_REGISTER(AllMiniMapMain) {
    r.Method("MiniMapStop", &AllMiniMapMain::MiniMapStop);
    r.Method("MeshRendrerON", &AllMiniMapMain::MeshRendrerON);
    r.Method("MeshRendrerOFF", &AllMiniMapMain::MeshRendrerOFF);
    r.Method("MeshRendrerComponentOFF", &AllMiniMapMain::MeshRendrerComponentOFF);
}

void AllMiniMapMain::Start() {
    centerPos = {100, -100, 50};
    thisObject = transform();
    FindBoard();
}

void AllMiniMapMain::FindBoard() {
    // ScaleSettingGet calls this too, so a board not found in Start is looked for again.
    if (gameMasterBaclCoardScript) return;
    if (engine::GameObject* hub = engine::Find("GameMaster"))
        gameMasterBaclCoardScript = hub->GetComponent<BlackBoard>();
}

float AllMiniMapMain::ScaleSettingGet() {
    FindBoard();
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    // A minimapScale of 0 gives 0.5, 1 gives 1 and 2 gives 1.5.
    return board ? board->minimapScale * 0.5f + 0.5f : 1.0f;
}

void AllMiniMapMain::Update() {
    engine::Transform* self = transform();
    // Checked each frame so that turning the screen takes effect at once; a square screen counts
    // as landscape.
    if (engine::Screen::Width() < engine::Screen::Height()) {
        scale = 0.6f;
        self->SetLocalScale(scaleV * scaleSetting);
    } else {
        scale = 1.0f;
        self->SetLocalScale(scaleH * scaleSetting);
    }
    if (!startF) return;
    const engine::Transform* followed = player.Get();
    if (!followed) return;  // her play has ended; the map stays where it was
    const engine::Vector3 p = followed->Position();
    const float s = ChipBaseSize;
    // World z becomes map y. With a chip size of 8, landscape and a setting of 1, a position of x
    // 9 and z 0.625 gives a shift of (8, 10), and the map goes to (99.2, -101, 50). The chip size
    // must not be zero.
    const engine::Vector3 shift{scale * (p.x - s * 0.125f), scale * (p.z + (5.0f / s) * 15.0f), 0};
    self->SetPosition(centerPos - shift * (0.1f * scaleSetting));
}

void AllMiniMapMain::AllMiniMapStart(engine::GameObject* heroine, float chipSize) {
    ChipBaseSize = chipSize;
    playerObj = heroine;
    scaleSetting = ScaleSettingGet();
    player = heroine ? heroine->transform() : nullptr;
    startF = true;
}

void AllMiniMapMain::MiniMapStop() { startF = false; }

void AllMiniMapMain::MeshRendrerON() {
    scaleSetting = ScaleSettingGet();
    if (auto* r = gameObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(true);
}

void AllMiniMapMain::MeshRendrerOFF() {
    // Only the drawing stops; Update keeps the map in place for when it is shown again.
    if (auto* r = gameObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
}

void AllMiniMapMain::MeshRendrerComponentOFF() { MeshRendrerOFF(); }
