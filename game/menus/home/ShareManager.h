#pragma once
// The share button's work, on the object "UIManeger": builds the text to post
// (a caption, the stage's name, the store line), sets the hashtag and hands them
// with the screen capture "image.png" of the data folder to the device's share
// service. The buttons take the capture and wait for it before calling here.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class GameMaster;
class SaveManeger;
class TranslattionManeger;
class UIManeger;

class ShareManager : public engine::Component {
public:
    static constexpr const char* kImageFile = "image.png";
    static constexpr const char* kHashtag = "#Vornhollow";
    static constexpr const char* kTitleKey = "ヴォルンホロウ";
    static constexpr const char* kStoreLabel = "【Mobile】";
    static constexpr int kSmallBusyStyle = 1;

    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    std::string work;  // the text being built
    std::string post;
    std::string APP_UR;
    // The web address of the store line (the setting "settings/share").
    std::string storeAddress;

    // The capture's full path: the data folder followed by "/image.png".
    static std::string imagePath();

    void Start() override;

    void OnShareItemDetail();
    void OnShareBattleResult();
    void OnShareBattleResultReward();
    void OnShare();
    engine::Routine Share();

    // "【Mobile】" and the store's address.
    std::string StoreLine() const;
    // The translated name of the tower being played, or of the arena in an arena play.
    std::string StageName();

private:
    void FindManagers();
    std::string T(const std::string& jp);
    void Post(std::string text);
    // A headline, the stage's name and the store line: the result and reward posts.
    void PostStageNews(const char* headline);
    void LogImagePath() const;
};
