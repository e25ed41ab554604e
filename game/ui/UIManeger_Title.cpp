// The title flow: what the main scene shows each time it reaches its top. It
// waits for the saved state, builds the open lists, shows the first run's
// screen-orientation menu, and then the play counter chooses between the first
// tower, the way back to the opening and the menus with the awards of the last
// play. Also the title menu itself and the way back to the opening scene.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/data/ItemManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"

// The title flow is a chain in which each step ends by starting the next one or by opening a menu.
// The wait routine fills the tower and arena lists and then calls PlayStartRTN or leaves that to
// the orientation menu. PlayStartRTN branches on playCounterStatic; from its third pass on it
// either shows queued result messages or calls UImanegerNewAwardCheck, which opens the achievement
// menu or the title menu. Award state is kept in the save manager, texts go through the message
// queue, and the full-screen cover is faded around the changes of menu and scene.
ENGINE_REGISTER(UIManeger) {
    r.Method("PlayStartRTN", &UIManeger::PlayStartRTN);
    r.Method("ResultAchievementMenu", &UIManeger::ResultAchievementMenu);
    r.Method("ResultAchieveMessageSet", &UIManeger::ResultAchieveMessageSet);
    r.Method("UImanegerNewAwardCheck", &UIManeger::UImanegerNewAwardCheck);
    r.Method("MainTitleStart", &UIManeger::MainTitleStart);
    r.Method("MainTitleInfoScaleOut", &UIManeger::MainTitleInfoScaleOut);
    r.Method("AchievementToMainTitle", &UIManeger::AchievementToMainTitle);
    r.Method("SaveDataInitialize", &UIManeger::SaveDataInitialize);
}

namespace {
constexpr int kResultMenuNumber = 25;
constexpr int kAchievementMenuNumber = 23;
constexpr const char* kAchievementColour = "#D0D0D0FF";
constexpr const char* kAdjustCounter = "ScreenAdjustCheckFlag";
constexpr int kAdjustShown = 999;
constexpr float kFirstPlayMusicDb = -20.0f;
// A reward that did not fit: the award stays earned and its reward waits for room.
constexpr const char* kRewardWaits = "所持数の上限を超えたため、この報酬は次にメニューへ戻ったときに届けます。";
constexpr const char* kRewardDelivered = "預かっていた実績の報酬を受け取りました。";
}  // namespace

// --- Shared helpers of the flows ---------------------------------------------------------------

engine::Image* UIManeger::CoverImage() {
    // The scene is searched only while the reference is empty. The search may still find nothing,
    // so callers must be ready for null.
    if (!gameOverFadeBackImage) FindSceneObjects();
    engine::GameObject* cover = gameOverFadeBackImage.Get();
    return cover ? cover->GetComponent<engine::Image>() : nullptr;
}

// Alpha 1 hides the screen and 0 reveals it. Each step reads the current colour and replaces only
// its alpha, so red, green and blue stay as they are.
void UIManeger::CoverFade(float alpha, float seconds, float delay, bool unscaled) {
    engine::Image* image = CoverImage();
    if (!image) return;
    // A cover that is to hide the screen must be there to do it.
    if (alpha > 0 && !image->gameObject()->activeSelf()) image->gameObject()->SetActive(true);
    engine::Tween t = engine::Tween::Fade(
        image, [image] { return image->color().a; },
        [image](float a) {
            engine::Color c = image->color();
            c.a = a;
            image->SetColor(c);
        },
        alpha, seconds);
    if (delay > 0) t.Delay(delay);
    if (unscaled) t.Unscaled();
}

// Unlike CoverFade, this writes the alpha of the given colour too and does not activate an
// inactive cover. Running both at once makes them compete for the alpha.
void UIManeger::CoverColour(engine::Color colour, float seconds) {
    engine::Image* image = CoverImage();
    if (!image) return;
    engine::Tween::Color(
        image, [image] { return image->color(); }, [image](engine::Color c) { image->SetColor(c); }, colour, seconds);
}

void UIManeger::PoseBackdrop(int menuNumber) {
    if (GameMaster* hub = gameMasterScript.Get()) {
        if (screenModeFlag) hub->MenuBackHeroineVertical(menuNumber);
        else hub->MenuBackHeroineHorizon(menuNumber);
    }
}

// --- The wait for the saved state ----------------------------------------------------------------

engine::Routine UIManeger::MainTitleSaveDataWait() {
    // No time limit: the save manager always ends with both flags set.
    while (!(saveManegerScript && saveManegerScript->saveFileInitOK && saveManegerScript->loadCompleteFlag))
        co_await engine::NextFrame();
    // The pointer is taken only after the loop, which has proved the reference to be set.
    SaveManeger* save = saveManegerScript.Get();
    stageAreaNameBuffer = save->OpenStageAreaDataMakeInit();
    // This is the last index, not the number of entries: five entries give 4. The cast comes
    // before the subtraction so that an empty list gives -1 instead of wrapping the unsigned size.
    AllTowerCount = static_cast<int>(stageAreaNameBuffer.size()) - 1;
    arenaStageNameBuffer = save->OpenArenaStageDataMakeInit();
    AllArenaCount = static_cast<int>(arenaStageNameBuffer.size()) - 1;
    // Called once both lists and their counts are in place; WorldChangeStageDataInit keeps the
    // same order.
    BattleArenaMapSet();
    if (audioManegerScript) audioManegerScript->MasterVolumeFadeInPause(0.1f);
    const int adjust = save->AchivementValueRead(kAdjustCounter);
    // Both 0 and -1 count as not yet shown. Any other value, such as the 999 written below, goes
    // straight on.
    if (adjust != 0 && adjust != -1) {
        PlayStartRTN();
        co_return;
    }
    // The very first run asks how the screen is to turn; the menu's last button goes on.
    engine::EventLog::Emit("first start menus");
    MenuPartsRead("ScreenAdjustSelectMenu");
    MenuPartsInit();
    // Marked when the menu opens, not when it is answered, so the next read finds 999 and skips
    // the menu.
    save->AchivementValueWrite(kAdjustCounter, kAdjustShown);
}

// --- The play counter --------------------------------------------------------------------------------

void UIManeger::PlayStartRTN() {
    SaveManeger* save = saveManegerScript.Get();
    // Starting from 0, the first call sets 1 and starts the tower, the second sets 2 and returns
    // to the opening, and later calls fall through to the menus. The counter moves on before each
    // action, so the next pass cannot repeat it.
    if (playCounterStatic == 0) {
        playCounterStatic = 1;
        if (AudioManeger* audio = audioManegerScript.Get()) audio->BgmVolumeSet(kFirstPlayMusicDb);
        SelectTowerNumber = 0;
        SelectAreaValue = 0;
        AreaSelectMinimapCnt = 1;
        TowerModeGameStartNormal();
        return;
    }
    if (playCounterStatic == 1) {
        playCounterStatic = 2;
        engine::EventLog::Emit("back to the opening");
        OpeningBackButton();
        return;
    }
    // Signed overflow is undefined, so the count stops at the largest int. Nothing is lost, since
    // all values from 2 up take the same path.
    if (playCounterStatic < std::numeric_limits<int>::max()) ++playCounterStatic;
    // Both numbers are set because UImanegerNewAwardCheck copies the old one back into the current
    // one; coming from here, that leaves 25.
    nowMenuNumber = kResultMenuNumber;
    oldMenuNumber = kResultMenuNumber;
    PoseBackdrop(kResultMenuNumber);
    const int n = save ? save->ResultAwardListGet() : 0;
    SystemMessageManeger* queue = SystemMessageManegerScript.Get();
    // The order matters: new awards first, then rewards that waited, then messages already queued,
    // and the award check only when none of these apply. The first two branches change awards or
    // inventory, so they also write the save. A positive result in either proves that save is not
    // null.
    if (n > 0) {
        ResultAchievementMenu(n);
        ResultAchieveMessageSet();
        save->SaveDataWrite();
    } else if (WaitingAwardRewardsGive(0) > 0) {
        ResultAchieveMessageSet();
        save->SaveDataWrite();
    } else if (queue && !queue->systemMessageText.empty()) {
        ResultAchieveMessageSet();
    } else {
        UImanegerNewAwardCheck();
    }
    // Emptied only after the award calls above. The tower and opening branches return earlier and
    // leave it untouched.
    if (save) save->nowBossKill.clear();
}

// --- Result awards ----------------------------------------------------------------------------------

std::string UIManeger::AwardRewardLine(const std::string& item, int count, const char* notice) {
    return engine::Log::Concat(ManegerLinks::Translate(translattionManeger, item), " × ", count, " — ",
                               ManegerLinks::Translate(translattionManeger, notice));
}

// Hands over rewards of earned awards that are not yet marked as received, and returns how many
// were delivered. The first "listed" entries of the new-award list are left out; 0 leaves out
// none. Without a save or item manager nothing happens and the result is 0.
int UIManeger::WaitingAwardRewardsGive(int listed) {
    SaveManeger* save = saveManegerScript.Get();
    ItemManeger* items = itemManegerObj ? itemManegerObj->GetComponent<ItemManeger>() : nullptr;
    SystemMessageManeger* queue = SystemMessageManegerScript.Get();
    if (!save || !items) return 0;
    int given = 0;
    for (const SaveManeger::AwardData& a : save->AwardDataAllBuffer) {
        // Only awards of type 0 with a nonzero item count qualify, and only when the condition is
        // met and the reward is not yet marked.
        if (a.awardType != 0 || a.awardItemCount == 0 || !save->AwardConditionCheck(a.awardKey) ||
            save->AwardGetItemConditionCheck(a.awardKey))
            continue;
        bool justEarned = false;
        // ResultAchievementMenu stocks these rewards itself without testing the received mark, so
        // delivering them here as well would give them twice.
        for (int i = 0; i < listed; ++i) justEarned |= save->NewAwardNameGet(i) == a.awardKey;
        if (justEarned) continue;
        const int id = items->GetItemIDfromitemName(a.awardItemName);
        // An unknown item or a full inventory leaves the award unmarked, so a later call tries
        // again.
        if (id == -1 || !items->MaxItemCapacityCheck(id, a.awardItemCount)) continue;
        items->ItemStock(id, a.awardItemCount);
        // This mark is what makes the filter above skip the award next time.
        save->AwardGetItemConditionSet(a.awardKey);
        if (queue) queue->SystemMessageSet(AwardRewardLine(a.awardItemName, a.awardItemCount, kRewardDelivered));
        engine::EventLog::Emit("award reward delivered " + a.awardItemName);
        ++given;
    }
    return given;
}

// Queues the texts of the new awards and stocks their rewards, but shows and saves nothing. The
// caller follows it with ResultAchieveMessageSet and SaveDataWrite.
void UIManeger::ResultAchievementMenu(int rAchieveCnt) {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    ItemManeger* items = itemManegerObj ? itemManegerObj->GetComponent<ItemManeger>() : nullptr;
    SystemMessageManeger* queue = SystemMessageManegerScript.Get();
    const auto say = [&](const std::string& line) {
        if (queue) queue->SystemMessageSet(line);
    };
    // Keeps the indexes inside the list: a request for 5 with 3 entries handles 3.
    const int listed = std::min(rAchieveCnt, save->NewAwardCountCheck());
    // Rewards of awards earned earlier that waited for room in the inventory.
    WaitingAwardRewardsGive(listed);
    for (int i = 0; i < listed; ++i) {
        const std::string key = save->NewAwardNameGet(i);
        const int count = save->NewAwardRewardItemCountGet(i);
        const std::string item = save->NewAwardRewardItemNameGet(i);
        engine::EventLog::Emit("award earned " + key);
        say(ManegerLinks::Translate(translattionManeger, save->NewAwardDescriptionGet(i)));
        // A count of 0 means an award without an item, so its description is the only message.
        if (count == 0) continue;
        // A missing item manager also gives -1, so the code after the check can use items without
        // another test.
        const int id = items ? items->GetItemIDfromitemName(item) : -1;
        if (id == -1) {
            engine::Log::Warning("UIManeger: the reward \"", item, "\" of award \"", key, "\" is no item");
            continue;
        }
        // The award is not marked here, which lets WaitingAwardRewardsGive pick it up on a later
        // pass if it is of type 0.
        if (!items->MaxItemCapacityCheck(id, count)) {
            // Never lost: the player is told, and it is handed over once there is room.
            say(AwardRewardLine(item, count, kRewardWaits));
            engine::EventLog::Emit("award reward waits " + item);
            continue;
        }
        items->ItemStock(id, count);
        save->AwardGetItemConditionSet(key);
    }
}

// Messages must be queued before this call, which only opens the box and uncovers the screen.
void UIManeger::ResultAchieveMessageSet() {
    if (GameMaster* hub = gameMasterScript.Get()) hub->MainCameraBackGroundColorSet(kAchievementColour);
    CoverFade(0.0f, 0.5f, 0.2f);
    engine::EventLog::Emit("result messages shown");
    MenuPartsRead("AchievementSystemMessageBoxMenu");
    MenuPartsInit();
}

// With no new award this leads on to the title menu; otherwise it opens the achievement menu. A
// positive count also proves that save is set for the lines that follow.
void UIManeger::UImanegerNewAwardCheck() {
    if (SystemMessageManeger* queue = SystemMessageManegerScript.Get()) queue->SystemMessageManegerInit();
    SaveManeger* save = saveManegerScript.Get();
    const int n = save ? save->NewAwardCheck() : 0;
    if (n <= 0) {
        nowMenuNumber = oldMenuNumber;
        // The cover closes here and is opened again by MainTitleInfoScaleOut, which MainTitleStart
        // launches.
        CoverFade(1.0f, 0.5f);
        MainTitleStart();
        return;
    }
    for (int i = 0; i < n; ++i) engine::EventLog::Emit("achievement earned " + save->NewAwardNameGet(i));
    nowMenuNumber = kAchievementMenuNumber;
    oldMenuNumber = kAchievementMenuNumber;
    PoseBackdrop(kAchievementMenuNumber);
    if (GameMaster* hub = gameMasterScript.Get()) hub->MainCameraBackGroundColorSet(kAchievementColour);
    CoverFade(0.0f, 0.5f, 0.2f);
    save->SaveDataWrite();
    if (AudioManeger* audio = audioManegerScript.Get()) audio->BGMPlayNoLoop("MVR1_Group_009_b");
    MenuPartsRead("AchievementMenu");
    MenuPartsInit();
}

// --- The title menu -----------------------------------------------------------------------------------

void UIManeger::AchievementToMainTitle() {
    // The fade ends after 0.2 + 0.5 = 0.7 seconds, before MainTitleInfoScaleOut finishes its first
    // wait of one second.
    CoverFade(1.0f, 0.5f, 0.2f);
    MainTitleStart();
}

void UIManeger::MainTitleStart() {
    engine::EventLog::Emit("title menu");
    MenuPartsRead("MainTitleMenu");
    MenuPartsInit();
    StartRoutine(MainTitleInfoScaleOut());
}

// Measured from the start, music begins at 1.0 s, the buttons scale out at 2.0 s, the back step
// runs at 2.6 s and the cover opens from 2.8 to 3.3 s. The last wait of 0.7 s matches the fade's
// delay plus its length, so changing one means changing the other.
engine::Routine UIManeger::MainTitleInfoScaleOut() {
    co_await engine::Wait(1.0);
    if (AudioManeger* audio = audioManegerScript.Get()) audio->BGMPlay("02 - short loop 2");
    co_await engine::Wait(1.0);
    MenuButtonAllScaleOut("dummy");
    co_await engine::Wait(0.6);
    MenuBackButtonPush();
    CoverFade(0.0f, 0.5f, 0.2f);
    co_await engine::Wait(0.7);
}

void UIManeger::SaveDataInitialize() {
    if (SaveManeger* save = saveManegerScript.Get()) save->SaveDataInit();
}

// --- Back to the opening ------------------------------------------------------------------------------

void UIManeger::OpeningBackButton() {
    if (saveManegerScript) saveManegerScript->TowerSelectNumberBakSave(SelectTowerNumber);
    StartRoutine(OpeningBack());
}

engine::Routine UIManeger::OpeningBack() {
    // The fade is started on the audio manager, so that object runs it and not this one.
    if (audioManegerScript) audioManegerScript->StartRoutine(audioManegerScript->MasterVolumeFadeOut(0.5f));
    CoverFade(1.0f, 0.5f);
    // Outlasts the cover's fade of 0.5 s, so the scene changes behind a closed cover.
    co_await engine::Wait(1.0);
    engine::Engine::Current().scenes().LoadScene("Scene/OpeningScene");
    co_await engine::NextFrame();
}
