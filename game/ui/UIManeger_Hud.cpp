// The special-move name banner: the parts of a short menu script scale in one
// after another while they fade in, hold and scale out. It starts right after
// the move's time stop has set the time scale to 0, so the scale-in runs on
// unscaled time while the hold waits on game time, and holds with the move.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextUtil.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/controller.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(UIManeger) {
    r.Method("SpecialMoveNameStartInit", &UIManeger::SpecialMoveNameStartInit);
    r.Method("SpecialMovenamePartsInit", &UIManeger::SpecialMovenamePartsInit);
    r.Method("SpecialMoveNameScaleOut", &UIManeger::SpecialMoveNameScaleOut);
}

namespace {

struct BannerRow {
    int weaponID;
    const char* script;
    float firstScale;
    float delayStep;
};
// Weapon 2's banner is the first script, weapon 0's the third.
constexpr BannerRow kBanners[] = {
    {2, "SpecialMoveName001", 5.0f, 0.08f},
    {1, "SpecialMoveName002", 5.0f, 0.03f},
    {0, "SpecialMoveName003", 0.5f, 0.08f},
};
constexpr float kBannerTweenTime = 0.13f;
constexpr float kBannerHold = 0.5f;
constexpr float kBannerAfterClose = 0.3f;

}  // namespace

void UIManeger::SpecialMoveNameStartInit() {
    GameMaster* hub = gameMasterScript.Get();
    const controller* heroine = hub ? hub->playerObjectNowScript.Get() : nullptr;
    if (!heroine || !heroine->isLife) return;
    nowMenuNumber = kInBattleMenuNumber;
    flagWowk = hub->survivalModeStartBoardFlagGet();
    hub->survivalModeStartBoardOn();
    const int weaponID = saveManegerScript ? saveManegerScript->NowWeaponIDGet() : -1;
    for (const BannerRow& row : kBanners) {
        if (row.weaponID != weaponID) continue;
        MenuPartsRead(row.script);
        SpecialMovenamePartsInit();
        SpecialMoveNameAllScaleIn(kBannerTweenTime, row.firstScale, 0.0f, row.delayStep);
        waitTime = kBannerHold;
        break;
    }
    // Another weapon shows no banner, but whatever is shown still goes and the board comes back.
    StartRoutine(SpecialMoveNameScaleOut());
}

void UIManeger::SpecialMovenamePartsInit() {
    MenuCanvasAccessON();
    const uint64_t generation = scriptGeneration_;
    bool waiting = false;
    for (menuCommandIndex = 0; menuCommandIndex < static_cast<int>(menuInfoData.size()); ++menuCommandIndex) {
        const std::string& line = menuInfoData[menuCommandIndex];
        if (line == "EOF") break;
        if (static_cast<size_t>(menuCommandIndex) < badLines_.size() && badLines_[menuCommandIndex]) continue;
        command.clear();
        for (std::string_view f : engine::TextUtil::Split(line, ',')) command.emplace_back(f);
        const bool stop = MenuPartsSetting(false);
        if (scriptGeneration_ != generation) return;  // the line opened another script, which runs on
        if (stop) {
            waiting = true;
            break;
        }
    }
    menuCommandMode = waiting ? 1 : 0;
    ++menuCommandIndex;
}

void UIManeger::SpecialMoveNameAllScaleIn(float tweenTime, float firstScale, float firstAlfa, float delayTime) {
    seq = engine::Sequence::Create();
    seq.Unscaled();
    int i = -1;
    for (const MenuObjectData& p : menuSetObject) {
        ++i;  // a 3D part counts in the index too
        if (p.partsType == "3DObject") continue;
        engine::GameObject* o = p.menuObject.Get();
        if (!o) continue;
        o->transform()->SetLocalScale({firstScale, firstScale, firstScale});
        auto* group = o->GetComponent<engine::CanvasGroup>();
        if (!group) group = o->AddComponent<engine::CanvasGroup>();
        group->alpha = firstAlfa;
        const float delay = static_cast<float>(i) * delayTime;
        seq.Append(engine::Tween::Scale(o->transform(), 1.0f, tweenTime).Delay(delay));
        seq.Join(engine::Tween::Fade(
                     group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, tweenTime)
                     .Delay(delay));
    }
}

engine::Routine UIManeger::SpecialMoveNameScaleOut() {
    co_await engine::Wait(waitTime);
    MenuButtonAllScaleOut("dummy");
    co_await engine::Wait(kBannerAfterClose);
    if (GameMaster* hub = gameMasterScript.Get()) hub->survivalModeStartBoardFlagSet(flagWowk);
}
