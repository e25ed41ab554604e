// The settings pages and the achievement records: opened from the home menu's
// boards and by the back table. The settings pages wait for the saved state so
// that their boards read settings that no pending write is about to replace.
#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(UIManeger) {
    r.Method("SettingMenuInit", &UIManeger::SettingMenuInit);
    r.Method("SettingMenuEffectSettingInit", &UIManeger::SettingMenuEffectSettingInit);
    r.Method("SettingMenuInitWait", &UIManeger::SettingMenuInitWait);
    r.Method("SettingMenuEffectSettingInitWait", &UIManeger::SettingMenuEffectSettingInitWait);
    r.Method("ArchiveRecordsInit", &UIManeger::ArchiveRecordsInit);
}

namespace {
constexpr const char* kSettingColour = "#7692AEFF";
constexpr const char* kRecordsColour = "#D0D0D0FF";
constexpr int kSettingPage1 = 21;
constexpr int kSettingPage2 = 22;
constexpr int kRecordsMenuNumber = 24;
}  // namespace

void UIManeger::SettingMenuInit() { StartRoutine(SettingMenuInitWait()); }
void UIManeger::SettingMenuEffectSettingInit() { StartRoutine(SettingMenuEffectSettingInitWait()); }

engine::Routine UIManeger::SettingMenuInitWait() {
    while (!saveManegerScript || !saveManegerScript->saveDataCompleteFlag || !saveManegerScript->loadCompleteFlag)
        co_await engine::NextFrame();
    BackStageSelectMiniMapScaleOut();
    MenuOpen("SettingMenuTopMenu", kSettingPage1, kSettingColour);
}

engine::Routine UIManeger::SettingMenuEffectSettingInitWait() {
    while (!saveManegerScript || !saveManegerScript->saveDataCompleteFlag || !saveManegerScript->loadCompleteFlag)
        co_await engine::NextFrame();
    BackStageSelectMiniMapScaleOut();
    MenuOpen("SettingMenuPage2Menu", kSettingPage2, kSettingColour);
}

void UIManeger::ArchiveRecordsInit() {
    // At once: the records only read the award flags, which no write changes.
    BackStageSelectMiniMapScaleOut();
    if (SaveManeger* save = saveManegerScript.Get()) save->NowAwardListGet();
    MenuOpen("ArchiveRecordsMenu", kRecordsMenuNumber, kRecordsColour);
}
