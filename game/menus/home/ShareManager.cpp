/*
 * Builds the text of a share message and hands it, with a hashtag and an image path, to the
 * platform's share service. The public handlers compose a text from translated words, the stage
 * name and the store line, then pass it to Post. Post keeps text and hashtag in members and starts
 * the routine that reads them, so both must be filled first. Managers are looked up by name when
 * needed and then kept.
 */
#include "game/menus/home/ShareManager.h"

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/services/DataFolder.h"
#include "engine/services/ShareService.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/home/ShareSettings.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(ShareManager) {
    r.Method("OnShareItemDetail", &ShareManager::OnShareItemDetail);
    r.Method("OnShareBattleResult", &ShareManager::OnShareBattleResult);
    r.Method("OnShareBattleResultReward", &ShareManager::OnShareBattleResultReward);
    r.Method("OnShare", &ShareManager::OnShare);
    r.Method("Share", &ShareManager::Share);
}

namespace {
constexpr const char* kArenaDungeon = "ArenaStage";
constexpr const char* kWideSpace = "\u3000";
}  // namespace

std::string ShareManager::imagePath() { return engine::StrCat(engine::DataFolder::Path(), "/", kImageFile); }

// Only references that are still empty are looked up, so repeated calls are cheap and a manager
// that appears after Start is still found.
void ShareManager::FindManagers() {
    engine::World& w = world();
    if (!translattionManeger)
        if (engine::GameObject* o = w.Find("TranslattionManeger"))
            translattionManeger = o->GetComponent<TranslattionManeger>();
    // The object comes before its script, because the script is read from it.
    if (!gameMasterObj) gameMasterObj = w.Find("GameMaster");
    if (!gameMasterScript)
        if (engine::GameObject* o = gameMasterObj.Get()) gameMasterScript = o->GetComponent<GameMaster>();
    if (!saveManegerScript)
        if (engine::GameObject* o = w.Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    if (!uiManegerScript)
        if (engine::GameObject* o = w.Find("UIManeger")) uiManegerScript = o->GetComponent<UIManeger>();
}

void ShareManager::LogImagePath() const {
    engine::Log::Info("imagePath ", imagePath());
    engine::Log::Info(std::string(43, '='));
}

void ShareManager::Start() {
    FindManagers();
    // StoreLine uses this address, so texts composed before Start has run lack the loaded value.
    storeAddress = ShareSettings::Load().storeAddress;
    LogImagePath();
}

// Without a translation manager the Japanese text itself is returned, so a message is still
// composed.
std::string ShareManager::T(const std::string& jp) {
    FindManagers();
    TranslattionManeger* tr = translattionManeger.Get();
    return tr ? tr->TranslationMessageToLocal(jp) : jp;
}

std::string ShareManager::StoreLine() const { return engine::StrCat(kStoreLabel, storeAddress); }

std::string ShareManager::StageName() {
    FindManagers();
    GameMaster* hub = gameMasterScript.Get();
    // In the arena the name comes from the save manager by arena number; in any other dungeon it
    // comes from the UI manager by the selected tower. If the manager needed is missing, the name
    // is empty.
    if (hub && hub->nowPLayDungeonName == kArenaDungeon) {
        SaveManeger* save = saveManegerScript.Get();
        return save ? T(save->ArenaBattleStageNameGet(hub->nowArenaStageNumber)) : std::string();
    }
    UIManeger* ui = uiManegerScript.Get();
    return ui ? T(ui->StageAreaNameGet(ui->SelectTowerNumber)) : std::string();
}

// Takes its own copy of the text, so moving from it leaves the caller's work buffer intact.
void ShareManager::Post(std::string text) {
    post = std::move(text);
    APP_UR.assign(kHashtag);
    StartRoutine(Share());
}

void ShareManager::OnShareItemDetail() {
    work.clear();
    work += T(kTitleKey);
    work += "\n";
    work += StoreLine();
    work += "\n";
    Post(work);
}

void ShareManager::OnShareBattleResult() { PostStageNews("勝利！"); }

void ShareManager::OnShareBattleResultReward() { PostStageNews("報酬獲得！"); }

// The result has two lines: headline, wide space and stage name, then the store line.
void ShareManager::PostStageNews(const char* headline) {
    work.clear();
    work += T(headline);
    work += kWideSpace;
    work += StageName();
    work += "\n";
    work += StoreLine();
    work += "\n";
    Post(work);
}

void ShareManager::OnShare() {
    LogImagePath();
    // This share has no message of its own; a single space stands as the text beside the hashtag
    // and image.
    Post(" ");
}

engine::Routine ShareManager::Share() {
    engine::ShareService& service = engine::ShareService::Get();
    service.SetBusyIndicatorStyle(kSmallBusyStyle);
    service.ShowBusyIndicator();
    service.HideBusyIndicator();
    service.Share(post, APP_UR, imagePath());
    // Nothing is awaited, so the body runs through in one go; co_return is what makes this
    // function a coroutine that StartRoutine can take.
    co_return;
}
