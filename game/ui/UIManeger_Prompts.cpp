// The questions a play stops for: a locked door, a portal and a treasure box
// each open a dialog (one at a time, guarded by `doubleCheckFlag`) whose buttons
// act on the answer; and the reward button of an achievement.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "game/stage/RewadTreasureBox.h"
#include "game/data/ItemManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/TapControll.h"
#include "game/stage/AreaDoorMain.h"
#include "game/stage/AreaDoorMainAdvance.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/UIManeger.h"

// Each prompt stores its subject in members (door and room, portal target, or chest), raises the
// guard, calls DialogSetUp to stop taps and auto navigation, and shows a menu whose buttons later
// act on those members. While the guard is up a new prompt is dropped, so the stored subject
// cannot change under an open question. The guard falls at different moments: after the door's
// wait, as soon as a chest is opened, after a portal's area change, or at once on going back. The
// achievement reward uses no guard and relies on the save's own record instead.
ENGINE_REGISTER(UIManeger) {
    r.Method("UseDoorItem", &UIManeger::UseDoorItem);
    r.Method("WaitDoor", &UIManeger::WaitDoor);
    r.Method("RewardTreasureBoxOpen", &UIManeger::RewardTreasureBoxOpen);
    r.Method("TreasureBoxOpen", &UIManeger::TreasureBoxOpen);
    r.Method("RewardTreasureBoxOpenWait", &UIManeger::RewardTreasureBoxOpenWait);
    r.Method("RewardTreasureBoxItemGetButtonPush", &UIManeger::RewardTreasureBoxItemGetButtonPush);
    r.Method("MessageBackButton", &UIManeger::MessageBackButton);
    r.Method("AchievementItemGetOkButtonPush", &UIManeger::AchievementItemGetOkButtonPush);
}

namespace {
constexpr int kEquipmentCategory = 5;
constexpr int kWeaponSubCategory = 0;
constexpr int kArmorSubCategory = 1;
constexpr int kRewardShownAgain = 999;
constexpr const char* kRewardTaken = "解除した実績の報酬アイテムを入手しました。";
constexpr const char* kRewardSound = "LeitmotivSurpriseAward01 - Stereo";
constexpr const char* kRefusedSound = "Pickup&Clicks20 - Mono";
}  // namespace

// An unknown name also gives 0, so the result cannot tell "DoorA1" from a name that was not
// recognised.
int UIManeger::GetDoorNuber(std::string name) {
    if (name == "DoorA1") return 0;
    if (name == "DoorA2") return 1;
    if (name == "DoorA3") return 2;
    if (name == "DoorA4") return 3;
    return 0;
}

// --- Opening and leaving a question -----------------------------------------------------------------

void UIManeger::DialogSetUp() {
    // The common opening of the three prompts, called once the subject is stored and before the
    // menu is read. Each missing manager only skips its own step.
    nowMenuNumber = kInBattleMenuNumber;
    GameMaster* hub = gameMasterScript.Get();
    if (hub) hub->survivalModeStartBoardOn();
    if (TapControll* tap = HeroineTap()) tap->TapNGflagSet();
    if (hub)
        if (AutoPlayControll* autoPlay = hub->autoPlayControllScript.Get()) autoPlay->AutoNavigationOFF();
}

// The counterpart of DialogSetUp. `clearGuard` lets the next question open; `allowPause` turns
// pausing on, and when it is false pauseOKFlag keeps its present value and is not turned off.
void UIManeger::DialogResume(bool clearGuard, bool allowPause) {
    CameraFocusReset();
    if (TapControll* tap = HeroineTap()) tap->TapOKflagSet();
    if (clearGuard) doubleCheckFlag = false;
    if (allowPause)
        if (GameMaster* hub = gameMasterScript.Get()) hub->pauseOKFlag = true;
    ParameterCanvasAccessON();
}

// Serves all three questions. The mini map is switched on in every case, though only the treasure
// box prompt switches it off.
void UIManeger::MessageBackButton() {
    DialogResume(true, true);
    if (MiniMapManeger* maps = MiniMaps()) maps->MiniMapON();
}

// --- Doors ------------------------------------------------------------------------------------------------

void UIManeger::DoorMessageInit(engine::GameObject* parent, engine::GameObject* door, std::string message,
                                std::string message2, int itemFlag) {
    // A door touched while another question is open is ignored, not queued, and leaves the stored
    // messages and objects alone.
    if (doubleCheckFlag) return;
    ParameterCanvasAccessOFF();
    doubleCheckFlag = true;
    menuMessage1 = std::move(message);
    menuMessage2 = std::move(message2);
    // Door and room are kept until the button is pressed. Either may be gone by then, so
    // UseDoorItem tests both again.
    parentObj = parent;
    doorObj = door;
    DialogSetUp();
    // An itemFlag of 1 picks the menu for a player without the needed item; any other value picks
    // the one that lets it be used.
    MenuPartsRead(itemFlag == 1 ? "DoorMessageMenuNoItem" : "DoorMessageMenu");
    MenuPartsInit();
}

void UIManeger::UseDoorItem() {
    GameMaster* hub = gameMasterScript.Get();
    engine::GameObject* door = doorObj.Get();
    engine::GameObject* room = parentObj.Get();
    if (!hub || !door || !room) {
        // The door went with its floor while the question was open: nothing to open.
        engine::Log::Warning("UIManeger: UseDoorItem without its door or room; the key is kept");
        // The closing routine runs even though no door opens; without it taps would stay off and
        // the guard would block later questions.
        StartRoutine(WaitDoor());
        return;
    }
    // The key is spent only after hub, door and room are known to exist.
    if (ItemManeger* items = hub->ItemManegerScript.Get()) items->ItemUse(hub->itemPreviewNumberNow, 1);
    AreaDoorMainAdvance* advance = door->GetComponent<AreaDoorMainAdvance>();
    // The older door asks through the same dialog; its key must open it too.
    AreaDoorMain* older = advance ? nullptr : door->GetComponent<AreaDoorMain>();
    // The opened state is filed under the room's name and the door's number. Only one of the two
    // door kinds is ever set, so it is filed once.
    if (advance) hub->DoorConditionSet(room->name(), advance->doorNumber);
    if (older) hub->DoorConditionSet(room->name(), older->doorNumber);
    // The colliders go off before the opening starts, so the door stops blocking at once.
    for (engine::BoxCollider* box : door->GetComponents<engine::BoxCollider>()) box->SetEnabled(false);
    if (advance) advance->AreaDoorOpen();
    if (older) older->AreaDoorOpen();
    StartRoutine(WaitDoor());
}

// Holds the guard and the tap lock for 1.25 s after the answer, so no new question can open in
// that time, and then gives control back without touching the pause flag.
engine::Routine UIManeger::WaitDoor() {
    co_await engine::Wait(1.25);
    DialogResume(true, false);
}

// --- Portals ---------------------------------------------------------------------------------------------------

void UIManeger::PortalMessageInit(std::string message, std::string message2, std::string dungeon, std::string area) {
    if (doubleCheckFlag) return;
    ParameterCanvasAccessOFF();
    doubleCheckFlag = true;
    menuMessage1 = std::move(message);
    menuMessage2 = std::move(message2);
    // NextAreaMove takes no arguments: its routine reads the target from these two members, so
    // they must be set before the player can agree.
    nextDungeonName = std::move(dungeon);
    nextAreaName = std::move(area);
    DialogSetUp();
    MenuPartsRead("PortalMessageMenu");
    MenuPartsInit();
}

// --- Treasure boxes ----------------------------------------------------------------------------------------------

void UIManeger::RewardTreasureBoxMessageInit(std::string message, std::string message2, engine::GameObject* Obj,
                                             int boxKind) {
    if (doubleCheckFlag) return;
    // Set only after the guard, so a refused prompt does not change the kind stored for the open
    // one.
    boxKindbak = boxKind;
    if (MiniMapManeger* maps = MiniMaps()) maps->MiniMapOFF();
    ChestObject = Obj;
    doubleCheckFlag = true;
    menuMessage1 = std::move(message);
    menuMessage2 = std::move(message2);
    DialogSetUp();
    MenuPartsRead("TreasureBoxMessageMenu");
    MenuPartsInit();
}

void UIManeger::RewardTreasureBoxOpen() { TreasureBoxOpen(); }

void UIManeger::TreasureBoxOpen() {
    // If the chest has gone, nothing is opened, but the routine below still runs and returns
    // control to the player.
    if (engine::GameObject* chest = ChestObject.Get())
        if (auto* box = chest->GetComponent<RewadTreasureBox>()) box->OpenRewardTreasureBox();
    // The guard falls before the wait, while taps stay off until
    // RewardTreasureBoxItemGetButtonPush turns them on again.
    doubleCheckFlag = false;
    StartRoutine(RewardTreasureBoxOpenWait());
}

engine::Routine UIManeger::RewardTreasureBoxOpenWait() {
    co_await engine::Wait(2.5);
    const ItemManeger* items = itemManegerObj ? itemManegerObj->GetComponent<ItemManeger>() : nullptr;
    // A non-zero maxItem brings up a message first. Otherwise the button's handler is called
    // directly, so that control comes back without a press.
    if (items && items->maxItem != 0) {
        MenuPartsRead("RewardTreasureBoxItemGetMessageGamePlay");
        MenuPartsInit();
    } else {
        RewardTreasureBoxItemGetButtonPush();
    }
}

// Closes the chest sequence and, unlike DialogResume, also sets TreasureBoxItemGetFlag. The guard
// needs no reset, as TreasureBoxOpen has already lowered it.
void UIManeger::RewardTreasureBoxItemGetButtonPush() {
    CameraFocusReset();
    if (MiniMapManeger* maps = MiniMaps()) maps->MiniMapON();
    if (TapControll* tap = HeroineTap()) tap->TapOKflagSet();
    if (ItemManeger* items = itemManegerObj ? itemManegerObj->GetComponent<ItemManeger>() : nullptr)
        items->TreasureBoxItemGetFlag = true;
    if (GameMaster* hub = gameMasterScript.Get()) hub->pauseOKFlag = true;
    ParameterCanvasAccessON();
}

// --- The reward of an achievement ----------------------------------------------------------------------------

void UIManeger::AchievementItemGetOkButtonPush() {
    SaveManeger* save = saveManegerScript.Get();
    BlackBoard* board = Board();
    ItemManeger* items = itemManegerObj ? itemManegerObj->GetComponent<ItemManeger>() : nullptr;
    // All three managers are needed before anything is handed out, so that a reward is not given
    // without being recorded, or recorded without being given.
    if (!save || !board || !items) return;
    const int index = board->newAchievementIndex;
    // The index comes from the board and may not fit the present award list, so it is tested
    // before it is used for a lookup.
    if (index < 0 || index >= save->NewAwardCountCheck()) return;
    const std::string key = save->NewAwardNameGet(index);
    // A reward is handed out once, and only for an award that has been earned:
    // a second press before the button has turned itself off gives nothing more.
    if (!save->AwardConditionCheck(key) || save->AwardGetItemConditionCheck(key)) return;
    const std::string name = save->NewAwardRewardItemNameGet(index);
    const int count = save->NewAwardRewardItemCountGet(index);
    const int id = items->GetItemIDfromitemName(name);
    AudioManeger* audio = audioManegerScript.Get();
    // Shared by both kinds of reward and called only after the item has been handed over. It
    // captures locals by reference, which holds because it is used only within this function.
    const auto taken = [&](std::string firstLine) {
        save->AwardGetItemConditionSet(key);
        if (audio) audio->EnemySEPlay(kRewardSound, {0, 0, 0});
        board->oldAchievementIndex = kRewardShownAgain;
        SPshotegeMessage1 = std::move(firstLine);
        SPshotegeMessage2 = ManegerLinks::Translate(translattionManeger, kRewardTaken);
        SPshotegeMessageFlag = true;
        engine::EventLog::Emit("achievement reward taken " + key);
    };
    // Equipment goes into the save and not into the stock, so neither count nor capacity is
    // tested. An id of -1 means the name matched no item.
    if (id != -1 && items->GetItemmainCategoryFromItemID(id) == kEquipmentCategory) {
        const int sub = items->GetItemmainSubCategoryFromItemID(id);
        if (sub == kWeaponSubCategory) save->GetEquipWeaponDataSet(name);
        else if (sub == kArmorSubCategory) save->GetEquipArmorDataSet(name);
        taken(ManegerLinks::Translate(translattionManeger, name));
        return;
    }
    // Capacity is tested for the whole count before stocking, so a reward is given in full or not
    // at all.
    if (id != -1 && count > 0 && items->MaxItemCapacityCheck(id, count)) {
        items->ItemStock(id, count);
        taken(engine::Log::Concat(ManegerLinks::Translate(translattionManeger, name), " × ", count));
        return;
    }
    // The award is not marked as taken on this path, so the player can make room and press again.
    // An unknown item or a count of 0 also ends here.
    ShortMessageWindowSet("アイテムを入手できません！", "最大所持数を超えたので入手できません。");
    if (audio) audio->EnemySEPlay(kRefusedSound, {0, 0, 0});
}
