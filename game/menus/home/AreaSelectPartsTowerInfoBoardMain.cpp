/*
 * Fills the header of the chosen tower once, as it starts. Start copies the manager links from the
 * GameMaster component, finds the child image and texts, and then writes the tower's level, its
 * two names and its thumbnail. A later change of SelectTowerNumber is not followed here.
 */
#include "game/menus/home/AreaSelectPartsTowerInfoBoardMain.h"

#include "engine/core/Engine.h"
#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(AreaSelectPartsTowerInfoBoardMain) {}

namespace {
template <typename T>
T* ChildComponent(engine::Transform* t, const char* name) {
    // Gives null when either the child or its component is missing, and the caller then leaves
    // that part out.
    engine::Transform* c = t->Find(name);
    return c ? c->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void AreaSelectPartsTowerInfoBoardMain::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
    }
    GameMaster* hub = gameMasterScript.Get();
    if (hub) {
        uiManegerScript = hub->uiManegerScript;
        saveManegerScript = hub->saveManegerScript;
        translattionManeger = hub->translattionManeger;
    }
    StageThumbnailImage = ChildComponent<engine::Image>(transform(), "StageThumbnailImage");
    towerNumberTXT = ChildComponent<engine::Text>(transform(), "TowerNumberText");
    towerNameTXTen = ChildComponent<engine::Text>(transform(), "TowerNameEN");
    towerNameTXTjp = ChildComponent<engine::Text>(transform(), "TowerNameJP");
    UIManeger* ui = uiManegerScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    // All three are needed below: the UI manager for the tower, the save manager for the world's
    // level and the thumbnail, and the hub for the world number. Without them the children keep
    // what they already show.
    if (!ui || !save || !hub) return;
    const int n = ui->SelectTowerNumber;
    const std::string name = ui->StageAreaNameGet(n);
    // The level shown is the tower's own plus that of the world being played: 3 and 20 give 23.
    // The first is widened to 64 bits so that the sum cannot overflow an int.
    if (engine::Text* t = towerNumberTXT.Get())
        t->SetText(std::to_string(static_cast<int64_t>(ui->TowerAreaLevelGet(n)) +
                                  save->WorldConditionLevelDataGet(hub->playWorldNumber)));
    TranslattionManeger* words = translattionManeger.Get();
    // Without a translator both name lines show the untranslated name.
    if (engine::Text* t = towerNameTXTen.Get()) t->SetText(words ? words->TranslationMessageToEng(name) : name);
    if (engine::Text* t = towerNameTXTjp.Get()) t->SetText(words ? words->TranslationMessageToLocalDouble(name) : name);
    // The thumbnail is looked up by the tower's folder name, not by the `name` used for the texts.
    if (engine::Image* thumb = StageThumbnailImage.Get())
        thumb->SetSprite(save->TowerAreaThumnailGet(ui->StageAreaFolderNameGet(n)));
}
