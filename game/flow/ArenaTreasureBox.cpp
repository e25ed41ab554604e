/*
 * Runs the chest's whole life from Start: it grows in, draws the camera to itself, opens, drops
 * its pickups and destroys itself. Start calls SetArenaTreasure last, because that step and the
 * routine it starts use the references and the template found before. The calls on the camera and
 * TapControll made there are paired with the reset calls near the end of the routine, so the
 * routine has to run through.
 */
#include "game/flow/ArenaTreasureBox.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/player/TapControll.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/stage/DropItemsArenaTreasure.h"

ENGINE_REGISTER(ArenaTreasureBox) {
    r.Field("itemName", &ArenaTreasureBox::itemName);
    r.Field("itemDropCount", &ArenaTreasureBox::itemDropCount);
    r.Method("SetArenaTreasure", &ArenaTreasureBox::SetArenaTreasure);
    r.Method("ArenaTreasureOpen", &ArenaTreasureBox::ArenaTreasureOpen);
}

void ArenaTreasureBox::Start() {
    if (!rewardTreasureBoxEffect)
        if (engine::Transform* glow = transform()->Find("RewardTreasureBoxEffect"))
            rewardTreasureBoxEffect = glow->gameObject();
    if (engine::GameObject* glow = rewardTreasureBoxEffect.Get()) glow->SetActive(false);
    if (!m_Animator) m_Animator = gameObject()->GetComponentInChildren<engine::Animator>();
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    dropItemObj = engine::Template::Load(kDropTemplatePath);
    // Growing from zero takes 0.3 s, which is over before the routine's first wait of 0.5 s ends,
    // so the chest opens at full size.
    transform()->SetLocalScale({0, 0, 0});
    engine::Tween::Scale(transform(), 1.0f, 0.3f);
    SetArenaTreasure();
}

void ArenaTreasureBox::SetArenaTreasure() {
    GameMaster* hub = gameMasterScript.Get();
    if (hub) {
        hub->pauseOKFlag = false;
        if (TapControll* tap = hub->tapControllScript.Get()) tap->TapNGflagSet();
        if (engine::GameObject* cam = hub->mainCameraObj.Get())
            if (auto* follow = cam->GetComponent<ThirdPersonCamera>()) follow->ObjectFocusViewSet(gameObject(), 0);
    }
    StartRoutine(ArenaTreasureOpen());
}

// Counted from its start, the routine opens the chest at 0.5 s, drops the items at 1 s, gives the
// camera back at 2.5 s and removes the chest at 2.7 s.
engine::Routine ArenaTreasureBox::ArenaTreasureOpen() {
    co_await engine::Wait(0.5f);
    GameMaster* hub = gameMasterScript.Get();
    if (engine::GameObject* glow = rewardTreasureBoxEffect.Get()) glow->SetActive(true);
    if (engine::Animator* a = m_Animator.Get()) a->SetBool("openchest", true);
    if (AudioManeger* audio = hub ? hub->audioManegerScript.Get() : nullptr)
        audio->EnemySEPlay("OpenChest", transform()->Position());
    co_await engine::Wait(0.5f);
    // Read again after the wait, since a plain pointer kept across it could outlive its object.
    hub = gameMasterScript.Get();
    ItemManeger* items = hub ? hub->ItemManegerScript.Get() : nullptr;
    const int id = items ? items->GetItemIDfromitemName(itemName) : -1;
    if (id == -1) engine::Log::Warning("ArenaTreasureBox: \"", itemName, "\" is no item; the chest is empty");
    if (AudioManeger* audio = hub ? hub->audioManegerScript.Get() : nullptr)
        audio->EnemySEPlay("DropGems", transform()->Position());
    // An unknown item gives no drops, but the routine goes on so that the camera and the taps are
    // still released. A negative count becomes 0 and 100 becomes 64.
    const int count = id == -1 ? 0 : std::clamp(itemDropCount, 0, kMaxDrops);
    for (int i = 0; i < count && dropItemObj; ++i) {
        // The pickups share the chest's position and differ only in this random turn about the y
        // axis.
        const engine::Quaternion heading = engine::math::Euler(0, engine::Random::Range(0.0f, 360.0f), 0);
        if (engine::GameObject* drop = engine::Instantiate(*dropItemObj, transform()->Position(), heading))
            if (auto* d = drop->GetComponent<DropItemsArenaTreasure>()) d->itemID = id;
    }
    engine::EventLog::Emit(engine::Log::Concat("arena chest opened: ", count, " x ", itemName));
    co_await engine::Wait(1.5f);
    hub = gameMasterScript.Get();
    if (hub) {
        if (engine::GameObject* cam = hub->mainCameraObj.Get())
            if (auto* follow = cam->GetComponent<ThirdPersonCamera>()) follow->ObjectFocusViewReset();
        if (TapControll* tap = hub->tapControllScript.Get()) tap->TapOKflagSet();
    }
    engine::Tween::Scale(transform(), 0.0f, 0.2f);
    // The delay equals the length of the shrink, so the tween can finish first.
    engine::Destroy(gameObject(), 0.2f);
}
