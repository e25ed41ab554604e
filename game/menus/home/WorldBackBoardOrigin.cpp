/*
 * Start makes the ring as a child of this object, and Update matches its active state to the open
 * menu. Update waits for startFlag, which WorldBackBoard sets when its signs are built and
 * WorldBoardOriginStart can also set.
 */
#include "game/menus/home/WorldBackBoardOrigin.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(WorldBackBoardOrigin) {
    r.Method("WorldBoardOriginStart", &WorldBackBoardOrigin::WorldBoardOriginStart);
}

namespace {
constexpr int kTowerSelectMenu = 1;
constexpr int kAreaSelectMenu = 2;
}  // namespace

void WorldBackBoardOrigin::Awake() { startFlag = false; }

void WorldBackBoardOrigin::Start() {
    if (engine::GameObject* o = engine::Find("UIManeger")) UIManegerScript = o->GetComponent<UIManeger>();
    const auto ring = engine::Template::Load(kRingTemplate);
    if (!ring) {
        engine::Log::Warning("WorldBackBoardOrigin: no ring template \"", kRingTemplate, "\"; no world signs");
        return;
    }
    // As a child, the ring can be switched off while this object stays active and able to show it
    // again.
    setObject = engine::Instantiate(*ring, transform());
}

void WorldBackBoardOrigin::WorldBoardOriginStart() { startFlag = true; }

void WorldBackBoardOrigin::Update() {
    engine::GameObject* ring = setObject.Get();
    const UIManeger* ui = UIManegerScript.Get();
    if (!startFlag || !ring || !ui) return;
    const bool shown = ui->nowMenuNumber == kTowerSelectMenu || ui->nowMenuNumber == kAreaSelectMenu;
    // SetActive is called only when the state differs, not on each frame.
    if (ring->activeSelf() != shown) ring->SetActive(shown);
}
