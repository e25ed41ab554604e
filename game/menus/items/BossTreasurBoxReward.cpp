/*
 * Opens the boss reward chest and drops its items one after another. Update waits for
 * BossTreasureBoxOpenFlag on the flag board, clears it and starts the InstantiateDrops routine.
 * The routine copies the rolled item IDs, waits, shows the effect, the lid and the sound, then
 * makes one drop per ID with a pause of dropRate after each. It ends by storing the number of
 * entries in ItemManeger's maxItem.
 */
#include "game/menus/items/BossTreasurBoxReward.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "engine/ui/ObjectPath.h"
#include "game/data/ItemManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/stage/DropItems.h"

ENGINE_REGISTER(BossTreasurBoxReward) {
    r.Field("dropRate", &BossTreasurBoxReward::dropRate);
    r.Field("rewardTreasureBoxEffect", &BossTreasurBoxReward::rewardTreasureBoxEffectPath);
    r.Method("BossTreasurSpawnDrops", &BossTreasurBoxReward::BossTreasurSpawnDrops);
}

void BossTreasurBoxReward::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
        gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    }
    if (GameMaster* hub = gameMasterScript.Get()) translattionManeger = hub->translattionManeger;
    if (engine::GameObject* o = engine::Find("ItemManeger")) ItemManegerScript = o->GetComponent<ItemManeger>();
    if (engine::GameObject* o = engine::Find("AudioManeger")) audioManegerScript = o->GetComponent<AudioManeger>();
    dropItemObj = engine::Template::Load(kDropTemplate);
    BossTreasurBoxReward_Animator = gameObject()->GetComponentInChildren<engine::Animator>();
    chestTransform = transform();
    engine::ObjectPath::Lazy(this, rewardTreasureBoxEffect, rewardTreasureBoxEffectPath);
    // The opening effect shows only when the chest opens.
    if (engine::GameObject* fx = rewardTreasureBoxEffect.Get()) fx->SetActive(false);
}

void BossTreasurBoxReward::Update() {
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!board || !board->BossTreasureBoxOpenFlag) return;
    // Cleared before the routine starts; otherwise every further frame would start another
    // opening.
    board->BossTreasureBoxOpenFlag = false;
    BossTreasurSpawnDrops();
}

void BossTreasurBoxReward::BossTreasurSpawnDrops() { StartRoutine(InstantiateDrops()); }

engine::Routine BossTreasurBoxReward::InstantiateDrops() {
    // The roll is taken before the first wait, so a change to the list during the opening does not
    // alter these drops.
    std::vector<int> roll;
    if (ItemManeger* items = ItemManegerScript.Get()) roll = items->GetItemListFromBossTreasureBoxItem();
    // Wipes the IDs of an earlier opening; after a roll of five, slots 5 to 7 hold 0.
    dropItemIDdata.fill(0);
    // The chest has room for eight: the reward boxes never choose more.
    const std::size_t n = std::min(roll.size(), dropItemIDdata.size());
    // n is the smaller of the roll and the array's eight slots: a roll of three gives 3, and one
    // of ten would give 8, leaving out the last two.
    std::copy_n(roll.begin(), n, dropItemIDdata.begin());
    dropsMade_ = 0;
    co_await engine::Wait(kOpenDelay);
    if (engine::GameObject* fx = rewardTreasureBoxEffect.Get()) fx->SetActive(true);
    if (engine::Animator* a = BossTreasurBoxReward_Animator.Get()) a->SetBool("openchest", true);
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("OpenChest", transform()->Position());
    for (std::size_t i = 0; i < n; ++i) {
        // Without the template no item appears, yet the sound and the pause still run for each
        // entry.
        if (dropItemObj) {
            engine::GameObject* drop =
                engine::Instantiate(*dropItemObj, transform()->Position(), transform()->Rotation());
            if (drop) {
                if (auto* d = drop->GetComponent<DropItems>()) {
                    // The ID comes from the member array, in which the drops keep the order of the
                    // roll.
                    d->itemID = dropItemIDdata[i];
                    d->getItemFlag = false;
                }
                // Scaled before it gets a parent: SetParent with true keeps the world size, so the
                // drop stays at 1.8 whatever the chest's own scale.
                drop->transform()->SetLocalScale({1.8f, 1.8f, 1.8f});
                drop->transform()->SetParent(transform(), true);
                // Set after the parenting, so zero means the chest's origin and not the world's.
                drop->transform()->SetLocalPosition({0, 0, 0});
                // A random turn of up to 90 degrees to either side makes the drops face different
                // ways.
                drop->transform()->SetLocalRotation(engine::math::Euler(0, engine::Random::Range(-90.0f, 90.0f), 0));
                mylootDrop = drop;
                ++dropsMade_;
            }
        }
        if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("DropGems", transform()->Position());
        // At the default 0.1 seconds, eight drops appear from 1.3 to about 2.0 seconds after the
        // request.
        co_await engine::Wait(dropRate);
    }
    // Written only after the last pause, and it counts the entries rolled, not the objects made;
    // dropsMade_ holds those.
    if (ItemManeger* items = ItemManegerScript.Get()) items->maxItem = static_cast<int>(n);
}
