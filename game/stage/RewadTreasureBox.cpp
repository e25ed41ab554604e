/*
 * Runs a treasure box from the first touch to the last drop. A trigger callback builds the
 * question and hands it to the UI manager with this object. Opening the box rolls its table into
 * `dropItemIDdata`, records the box and starts a routine that works across several waits: SP gems
 * first, then the SP itself, then the rolled items. The roll has to be finished before the routine
 * starts, because the routine and `CalcGetSpEXP` read `dropItemIDdata` and `spwork` from the
 * component instead of taking them as arguments.
 */
#include "game/stage/RewadTreasureBox.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Routine.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/stage/DropItems.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/PlayMessage.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(RewadTreasureBox) {
    r.Field("dropRewardItemTableID", &RewadTreasureBox::dropRewardItemTableID);
    r.Field("treasureBoxKind", &RewadTreasureBox::treasureBoxKind);
    r.Field("treasureBoxID", &RewadTreasureBox::treasureBoxID);
    r.Method("OpenRewardTreasureBox", &RewadTreasureBox::OpenRewardTreasureBox);
    r.Method("InstantiateDrops", &RewadTreasureBox::InstantiateDrops);
    r.Method("SpawnDrops", &RewadTreasureBox::SpawnDrops);
    r.Method("CalcGetSpEXP", &RewadTreasureBox::CalcGetSpEXP);
}

namespace {

// Without a hub or a translation manager the Japanese text comes back unchanged, so the question
// can still be shown.
std::string T(GameMaster* hub, const std::string& jp) {
    TranslattionManeger* t = hub ? hub->translattionManeger.Get() : nullptr;
    return t ? t->TranslationMessageToLocal(jp) : jp;
}

}  // namespace

void RewadTreasureBox::Start() {
    // Runs once: an opening before the first frame takes the references early.
    if (started_) return;
    // Set before the lookups, so a reference that is missing now is not searched for again by a
    // later call.
    started_ = true;
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (!gameMasterScript) engine::Log::Error("RewadTreasureBox: no GameMaster on the object \"GameMaster\"");
    // The hub's own item manager is preferred; the search by object name is the fallback.
    if (GameMaster* hub = gameMasterScript.Get()) itemManegerScript = hub->ItemManegerScript;
    if (!itemManegerScript)
        if (engine::GameObject* o = engine::Find("ItemManeger")) itemManegerScript = o->GetComponent<ItemManeger>();
    dropItemObj = engine::Template::Load(kDropTemplatePath);
    if (!m_Animator) m_Animator = gameObject()->GetComponentInChildren<engine::Animator>();
    if (!rewardTreasureBoxEffect)
        if (engine::Transform* glow = transform()->Find("RewardTreasureBoxEffect"))
            rewardTreasureBoxEffect = glow->gameObject();
    if (engine::GameObject* glow = rewardTreasureBoxEffect.Get()) glow->SetActive(false);
    // The flag sits on the shared item manager, not on this box, so the start of any box clears
    // it.
    if (ItemManeger* items = itemManegerScript.Get()) items->TreasureBoxItemGetFlag = false;
}

void RewadTreasureBox::OnTriggerEnter(engine::Collider*) {
    GameMaster* hub = gameMasterScript.Get();
    if (opened || !hub || hub->battleFlag) return;
    TreasureBoxMessage();
}

// Covers a body that was already inside the trigger when a battle ended, where no new enter event
// comes. Spending `firstTouch` keeps the question from returning on each stay event.
void RewadTreasureBox::OnTriggerStay(engine::Collider*) {
    GameMaster* hub = gameMasterScript.Get();
    if (!firstTouch || opened || !hub || hub->battleFlag) return;
    firstTouch = false;
    TreasureBoxMessage();
}

// The hub must exist here: both trigger callbacks test it before calling, and the pause flag is
// written without another test.
void RewadTreasureBox::TreasureBoxMessage() {
    GameMaster* hub = gameMasterScript.Get();
    engine::GameObject* cam = hub ? hub->mainCameraObj.Get() : nullptr;
    if (auto* follow = cam ? cam->GetComponent<ThirdPersonCamera>() : nullptr; follow && follow->viewFocusFlag) return;
    UIManeger* ui = hub ? hub->uiManegerScript.Get() : nullptr;
    if (ui) ui->ParameterCanvasAccessOFF();
    hub->pauseOKFlag = false;
    // Kinds 0 and 1 share one set of texts. A kind outside 0 to 2 leaves `m1` to `m3` as they
    // were, which is empty on a fresh box.
    if (treasureBoxKind == 0 || treasureBoxKind == 1) {
        m1 = treasureBoxMessage1;
        m2 = treasureBoxMessage2;
        m3 = treasureBoxMessage3;
    } else if (treasureBoxKind == 2) {
        m1 = rewardTreasureBoxMessage1;
        m2 = rewardTreasureBoxMessage2;
        m3 = rewardTreasureBoxMessage3;
    }
    const std::string message = T(hub, m1) + "\n" + T(hub, m2) + "\n";
    if (ui) ui->RewardTreasureBoxMessageInit(message, T(hub, m3), gameObject(), treasureBoxKind);
}

void RewadTreasureBox::OpenRewardTreasureBox() {
    if (opened) return;
    // Opened before its first frame (a test, a script): take the references now.
    if (!started_) Start();
    GameMaster* hub = gameMasterScript.Get();
    ItemManeger* items = itemManegerScript.Get();
    if (engine::GameObject* mapObj = engine::Find("MiniMapManeger"))
        if (auto* miniMap = mapObj->GetComponent<MiniMapManeger>())
            miniMap->MiniMapTreasureBoxIconOpenDestroy(posX, posY);
    if (hub)
        if (StageResultManeger* result = hub->StageResultManegerScript.Get()) result->TreasureBoxBonus();
    if (engine::Animator* a = m_Animator.Get()) a->SetBool("openchest", true);
    if (AudioManeger* audio = hub ? hub->audioManegerScript.Get() : nullptr)
        audio->EnemySEPlay("OpenChest", transform()->Position());
    // Set before the roll and the routine, so a second call during the waits returns at the top
    // and the trigger callbacks stop asking. The box counts as opened even when there is no item
    // manager and nothing is rolled.
    opened = true;
    dropItemIDdata.fill(0);
    rolled_ = 0;
    if (items) {
        const std::vector<int> roll = items->GetItemDataTableNew(dropRewardItemTableID);
        // The array holds 8 IDs and a longer roll is cut: 10 rolled items leave `rolled_` at 8.
        // The fill above clears what an earlier roll left behind.
        for (std::size_t i = 0; i < roll.size() && i < dropItemIDdata.size(); ++i) dropItemIDdata[i] = roll[i];
        rolled_ = static_cast<int>(std::min(roll.size(), dropItemIDdata.size()));
        // A normal box (0) goes into the ordinary record, a rare one (2) into both records, and
        // kind 1 into neither.
        if (treasureBoxKind == 0 || treasureBoxKind == 2) items->treasureOpenInformationSet(treasureBoxID);
        if (treasureBoxKind == 2) items->RareTreasureOpenInformationSet(treasureBoxID);
        // A share of a level-up cost, not an amount of SP: it sets the number of gems and is
        // multiplied out in `CalcGetSpEXP`.
        spwork = items->GetSpValue(dropRewardItemTableID);
    }
    engine::EventLog::Emit(engine::Log::Concat("treasure box ", treasureBoxID, " opened: ", rolled_, " items"));
    InstantiateDrops(rolled_);
}

// Returns without waiting for the drops; the routine brings them out over the following seconds.
void RewadTreasureBox::InstantiateDrops(int count) { StartRoutine(InstantiateDropsRtn(count)); }

// Gives null when there is no template. The routine ignores the result, so a missing template
// costs the visible drops but not the SP or the stocked items.
engine::GameObject* RewadTreasureBox::MakeDrop(int itemID, bool taken) {
    if (!dropItemObj) return nullptr;
    const engine::Quaternion heading = engine::math::Euler(0, engine::Random::Range(0.0f, 360.0f), 0);
    engine::GameObject* drop = engine::Instantiate(*dropItemObj, transform()->Position(), heading);
    if (!drop) return nullptr;
    if (auto* d = drop->GetComponent<DropItems>()) {
        d->itemID = itemID;
        d->getItemFlag = taken;
    }
    mylootDrop = drop;
    return drop;
}

engine::Routine RewadTreasureBox::InstantiateDropsRtn(int count) {
    // The count can come from outside through the registered method, so it is held to the array's
    // 8 slots. A count above the rolled number reads the zeros left by the fill.
    const int n = std::clamp(count, 0, static_cast<int>(dropItemIDdata.size()));
    if (ItemManeger* items = itemManegerScript.Get()) items->maxItem = n;
    co_await engine::Wait(1.0f);
    if (engine::GameObject* glow = rewardTreasureBoxEffect.Get()) glow->SetActive(true);
    GameMaster* hub = gameMasterScript.Get();
    AudioManeger* audio = hub ? hub->audioManegerScript.Get() : nullptr;
    // One gem for each full tenth of the share: 0.25 gives 2 gems, and 10 or more reaches the
    // limit of 100.
    const float share = spwork / 0.1f;
    // A huge or broken share must not make endless gems.
    const int gems = std::isfinite(share) ? static_cast<int>(std::clamp(share, 0.0f, 100.0f)) : 0;
    for (int i = 0; i < gems; ++i) {
        MakeDrop(kFirstGemItemID + engine::Random::Range(0, 3), true);
        if ((audio = hub ? hub->audioManegerScript.Get() : nullptr))
            audio->EnemySEPlay("DropGems", transform()->Position());
        co_await engine::Wait(dropRate);
    }
    CalcGetSpEXP();
    ItemManeger* items = itemManegerScript.Get();
    SaveManeger* save = hub ? hub->saveManegerScript.Get() : nullptr;
    for (int i = 0; i < n; ++i) {
        const int id = dropItemIDdata[static_cast<std::size_t>(i)];
        items = itemManegerScript.Get();
        // Tested one item at a time, right before stocking, so items already taken from this box
        // count against the room left. An item that does not fit still drops, with `taken` false,
        // and is not stocked.
        const bool fits = items && items->MaxItemCapacityCheck(id, 1);
        MakeDrop(id, fits);
        if (fits) {
            // Main category 5 is equipment and goes to the save manager by its original name, as a
            // weapon for sub category 0 and as armour otherwise. Everything else is stocked by ID,
            // one piece at a time.
            if (items->GetItemmainCategoryFromItemID(id) == 5) {
                const std::string name = items->GetOriginalItemNameFromItemID(id);
                if ((save = hub ? hub->saveManegerScript.Get() : nullptr)) {
                    if (items->GetItemmainSubCategoryFromItemID(id) == 0) save->GetEquipWeaponDataSet(name);
                    else save->GetEquipArmorDataSet(name);
                }
            } else {
                items->ItemStock(id, 1);
            }
            engine::EventLog::Emit(engine::Log::Concat("item stocked: ", items->GetOriginalItemNameFromItemID(id)));
        }
        if ((audio = hub ? hub->audioManegerScript.Get() : nullptr))
            audio->EnemySEPlay("DropGems", transform()->Position());
        co_await engine::Wait(dropRate);
    }
}

// The SP is the cost of the level after the tower area's, times the box's share, with the fraction
// cut off: a cost of 1200 and a share of 0.25 give 300 SP.
void RewadTreasureBox::CalcGetSpEXP() {
    GameMaster* hub = gameMasterScript.Get();
    engine::GameObject* levelsObj = engine::Find("LevelManeger");
    LevelManeger* levels = levelsObj ? levelsObj->GetComponent<LevelManeger>() : nullptr;
    int64_t sp = 0;
    if (levels && hub) {
        const int64_t cost = levels->PlayerArmorWeaponLevelUpExpCalc(hub->towerAreaLevel + 1);
        const double v = std::trunc(static_cast<double>(cost) * static_cast<double>(spwork));
        // The limit lies just under the largest 64-bit integer, so the cast stays defined. An
        // infinite, undefined or larger product gives 0 SP.
        sp = std::isfinite(v) && std::fabs(v) < 9.2e18 ? static_cast<int64_t>(v) : 0;
    }
    if (PlayMessage* board = hub ? hub->playMessageScript.Get() : nullptr)
        board->PlayMessageSet("GET " + engine::TextUtil::GroupDigits(sp) + " SP!!");
    if (levels) levels->ExpSPpointAddTreasureBox(sp);
    engine::EventLog::Emit(engine::Log::Concat("treasure SP ", sp));
}
