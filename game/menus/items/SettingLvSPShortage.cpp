/*
 * Polls a flag on the UI manager, copies the two posted lines into its texts and grows into view.
 * BoardIN starts the growth and the BoardOUT routine, which waits and then scales back to zero. A
 * poster must have both lines in place by the time Update sees the flag.
 */
#include "game/menus/items/SettingLvSPShortage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/data/ManegerLinks.h"
#include "game/data/TranslattionManeger.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(SettingLvSPShortage) {
    PartPaths::Register(r, &SettingLvSPShortage::parts, {"messageText", "NextSPText"});
    r.Method("BoardIN", &SettingLvSPShortage::BoardIN);
    r.Method("BoardOUT", &SettingLvSPShortage::BoardOUT);
}

void SettingLvSPShortage::Start() {
    ManegerLinks links("SettingLvSPShortage");
    links.Link(uiManegerScript, "UIManeger");
    links.Link(translattionManegerScript, "TranslattionManeger");
    parts.Get(this, messageText, "messageText");
    parts.Get(this, NextSPText, "NextSPText");
}

void SettingLvSPShortage::Update() {
    UIManeger* ui = uiManegerScript.Get();
    if (!ui || !ui->SPshotegeMessageFlag) return;
    if (engine::Text* t = parts.Get(this, messageText, "messageText")) t->SetText(ui->SPshotegeMessage1);
    if (engine::Text* t = parts.Get(this, NextSPText, "NextSPText")) t->SetText(ui->SPshotegeMessage2);
    // Lowered so that one post plays once; left up, every Update would start another showing.
    ui->SPshotegeMessageFlag = false;
    BoardIN();
}

void SettingLvSPShortage::BoardIN() {
    work1 = {1, 1, 1};
    engine::Tween::Scale(transform(), work1, kScaleTime);
    StartRoutine(BoardOUT());
}

engine::Routine SettingLvSPShortage::BoardOUT() {
    // The wait runs alongside the 0.3 s growth, so the board stands at full size for about 2.2 s.
    co_await engine::Wait(kShownTime);
    work1 = {0, 0, 0};
    engine::Tween::Scale(transform(), work1, kScaleTime);
}
