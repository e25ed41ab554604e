/*
 * Turns a release of the back key into a press of the close button whose name is on top of the
 * stack. Buttons wait in a map by name and the stack holds names only; the two meet at the moment
 * of the press, so a name may be pushed before its button registers. UpdateTime is the countdown
 * that both a back action and a new registration restart.
 */
#include "game/flow/MenuManeger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/flow/BackKeyInput.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(MenuManeger) {
    r.Method("BackKeyMenuTopButtonSet", &MenuManeger::BackKeyMenuTopButtonSet);
    r.Method("BackKeyMenuButtonPush", &MenuManeger::BackKeyMenuButtonPush);
    r.Method("BackKeyMenuButtonPushBufferErase", &MenuManeger::BackKeyMenuButtonPushBufferErase);
    r.Method("BackKeyMenuButtonReset", &MenuManeger::BackKeyMenuButtonReset);
    r.Method("BackKeyMenuBufferErase", &MenuManeger::BackKeyMenuBufferErase);
    r.Method("BackKeyMenuBufferEraseObjectName", &MenuManeger::BackKeyMenuBufferEraseObjectName);
}

namespace {
constexpr float kBackGuard = 0.8f;
constexpr float kNewButtonGuard = 0.5f;
}  // namespace

void MenuManeger::Start() {
    UpdateTime = -1;
    backKeyObject.clear();
}

void MenuManeger::Update() {
    // A release during the guard time is dropped, not kept for later.
    if (engine::Input::BackKeyReleased() && UpdateTime < 0) {
        BackKeyInput* top = nullptr;
        if (!TopBackMenuObjectName.empty()) {
            const auto it = backKeyObject.find(TopBackMenuObjectName.back());
            if (it != backKeyObject.end()) top = it->second.Get();
        }
        if (top) {
            top->PushButton();
            // Set after the press, so it replaces the shorter guard if the press registers a new
            // close button at once.
            UpdateTime = kBackGuard;
        } else if (DamagedMenuBack()) {
            UpdateTime = kBackGuard;
        }
    }
    UpdateTime -= engine::Time::DeltaTime();
}

bool MenuManeger::DamagedMenuBack() {
    if (!uiManegerScript)
        if (engine::GameObject* o = engine::Find("UIManeger")) uiManegerScript = o->GetComponent<UIManeger>();
    UIManeger* ui = uiManegerScript.Get();
    // The back table is used only for a damaged menu outside battle that has parts on display and
    // is in command mode 0.
    if (!ui || !ui->MenuScriptDamaged() || ui->nowMenuNumber == UIManeger::kInBattleMenuNumber) return false;
    if (ui->MenuDispPartsCountNow() == 0 || ui->menuCommandMode != 0) return false;
    if (!*UIManeger::BackOperation(ui->oldMenuNumber)) return false;
    engine::Log::Warning("MenuManeger: the menu \"UI/", ui->MenuScriptName(),
                         "\" registered no close button; the back key follows the back table");
    ui->ButtonMethodRun("MenuBackButtonPush", "dummy", "menuScaleOut");
    return true;
}

bool MenuManeger::BackKeyMenuButtonSet(const std::string& name, BackKeyInput* menuButton) {
    // Only the name is tested: an entry whose button is gone still holds its name until it is
    // erased or reset. A refused button does not restart the guard.
    if (backKeyObject.count(name)) {
        engine::Log::Warning("MenuManeger: a close button \"", name, "\" is registered already; the first one stays");
        return false;
    }
    backKeyObject.emplace(name, menuButton);
    UpdateTime = kNewButtonGuard;
    return true;
}

void MenuManeger::BackKeyMenuTopButtonSet(std::string name) { TopBackMenuObjectName.push_back(std::move(name)); }

void MenuManeger::BackKeyMenuButtonPush() {
    if (TopBackMenuObjectName.empty()) return;
    const auto it = backKeyObject.find(TopBackMenuObjectName.back());
    if (it == backKeyObject.end()) return;
    if (BackKeyInput* button = it->second.Get()) button->PushButton();
}

// The press comes first because it finds its button through the name that is then popped.
void MenuManeger::BackKeyMenuButtonPushBufferErase() {
    BackKeyMenuButtonPush();
    if (!TopBackMenuObjectName.empty()) TopBackMenuObjectName.pop_back();
}

void MenuManeger::BackKeyMenuButtonReset() {
    backKeyObject.clear();
    TopBackMenuObjectName.clear();
}

void MenuManeger::BackKeyMenuBufferErase() {
    if (TopBackMenuObjectName.empty()) return;
    backKeyObject.erase(TopBackMenuObjectName.back());
    TopBackMenuObjectName.pop_back();
}

// The button stays in the map, so its name can be pushed again without registering;
// BackKeyMenuBufferErase drops both.
void MenuManeger::BackKeyMenuBufferEraseObjectName() {
    if (!TopBackMenuObjectName.empty()) TopBackMenuObjectName.pop_back();
}
