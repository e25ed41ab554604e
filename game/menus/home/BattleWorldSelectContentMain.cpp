/*
 * Builds the world pages in Start and scrolls the content so that the play world is in view. Each
 * page is instantiated from one template, given its fields from the save data and the
 * translations, and then told to Show them. The content is placed right after the build and again
 * one frame later through a routine.
 */
#include "game/menus/home/BattleWorldSelectContentMain.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextUtil.h"
#include "engine/ui/RectTransform.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/home/BattleWorldSelectNumberElement.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(BattleWorldSelectContentMain) {}

namespace {
template <typename T>
T* On(const char* name) {
    engine::GameObject* o = engine::Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void BattleWorldSelectContentMain::Start() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = On<GameMaster>("GameMaster");
    miniMapManeger = engine::Find("MiniMapManeger");
    saveManegerScript = On<SaveManeger>("SaveManeger");
    uiManegerScript = On<UIManeger>("UIManeger");
    translattionManeger = On<TranslattionManeger>("TranslattionManeger");
    areaSelectNumberBoardObj = engine::Template::Load("UI/BattleWorldSelectNumberElement");
    SaveManeger* save = saveManegerScript.Get();
    TranslattionManeger* tr = translattionManeger.Get();
    // These three are needed for every page; a missing GameMaster isn't fatal, as the view then
    // opens on world 0.
    if (!save || !tr || !areaSelectNumberBoardObj) {
        engine::Log::Warning("BattleWorldSelectContentMain: no save manager, translation or page template; no pages");
        return;
    }
    for (int w = 0; w < save->selectWorldMaxCnt; ++w) {
        const std::string line = save->WorldInitDataGet(w);
        para.clear();
        // Split gives views into line, so para stores copies that outlive this pass.
        for (std::string_view f : engine::TextUtil::Split(line, ',')) para.emplace_back(f);
        engine::GameObject* page = engine::Instantiate(*areaSelectNumberBoardObj, transform());
        auto* element = page ? page->GetComponent<BattleWorldSelectNumberElement>() : nullptr;
        if (!element) {
            engine::Log::Warning(
                "BattleWorldSelectContentMain: the page template has no BattleWorldSelectNumberElement");
            continue;
        }
        workcomponent = element;
        element->worldNumber = w;
        // With w = 2, level 12 and texts left untranslated this reads "ワールド 3/レベル 12"; the shown
        // number starts at 1, the index at 0.
        builder = engine::StrCat(tr->TranslationMessageToLocal("ワールド"), " ", std::to_string(w + 1), "/",
                                 tr->TranslationMessageToLocal("レベル"), " ",
                                 std::to_string(save->WorldConditionLevelDataGet(w)));
        element->worldLevel = builder;
        element->worldThum = save->WorldThumbnailImageGet(w);
        // The world's name is the first field of its line.
        element->worldName = para.empty() ? std::string() : tr->TranslationMessageToLocal(para[0]);
        // Show copies the fields into the texts and the image, so it has to come after all of them
        // are set.
        element->Show();
    }
    OpenOnPlayWorld();
    // The layout and the scroll view settle the content in the first frame: open on the play world after them too.
    StartRoutine(OpenOnPlayWorldLater());
}

void BattleWorldSelectContentMain::OpenOnPlayWorld() {
    const int play = gameMasterScript ? gameMasterScript->playWorldNumber : 0;
    // The content moves left by one page width per world: play world 2 gives x = -1000.
    posWork = {-kPageWidth * static_cast<float>(play), 0};
    if (engine::RectTransform* rect = engine::RectTransform::Of(transform())) {
        const int pages = saveManegerScript ? saveManegerScript->selectWorldMaxCnt : 0;
        // The width covers all pages, so five worlds give 2500; the height is kept as it was.
        rect->SetSizeDelta({kPageWidth * static_cast<float>(pages), rect->SizeDelta().y});
        rect->SetAnchoredPosition(posWork);
    } else {
        // Without a RectTransform only the shift can be applied, not the width.
        transform()->SetLocalPosition({posWork.x, 0, 0});
    }
}

// Reads the play world again after the wait, so a change made in that frame counts.
engine::Routine BattleWorldSelectContentMain::OpenOnPlayWorldLater() {
    co_await engine::NextFrame();
    OpenOnPlayWorld();
}
