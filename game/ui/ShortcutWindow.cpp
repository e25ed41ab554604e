/*
 * Turns a horizontal drag into a menu operation. The press stores a start position, each drag step
 * derives an offset from it that moves and fades the board and gates the menu canvas's input, and
 * the release either runs the operation of one side or puts everything back. The three handlers
 * share startPos and dragPos, so the press has to come first, and all three do nothing unless the
 * option value read in Start is 1.
 */
#include "game/ui/ShortcutWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIButtonScript.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(ShortcutWindow) {
    r.Field("buttonPushMethodLeft", &ShortcutWindow::buttonPushMethodLeft);
    r.Field("buttonPushMethodRight", &ShortcutWindow::buttonPushMethodRight);
    r.Field("prefabName", &ShortcutWindow::prefabName);
    r.Field("checkDelta", &ShortcutWindow::checkDelta);
    r.Method("beginButtonDownMenu", &ShortcutWindow::beginButtonDownMenu);
    r.Method("nowDragMenu", &ShortcutWindow::nowDragMenu);
    r.Method("endDragShortcut", &ShortcutWindow::endDragShortcut);
}

namespace {
constexpr const char* kBackOperation = "MenuBackButtonPush";
constexpr float kEdge = 10.0f;
constexpr float kCanvasLockShare = 0.8f;

template <typename T>
T* On(const char* objectName) {
    engine::GameObject* o = engine::Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void ShortcutWindow::Start() {
    work1 = {0, 0, 0};
    gameMasterScript = On<GameMaster>("GameMaster");
    uiManegerScript = On<UIManeger>("UIManeger");
    saveManegerScript = On<SaveManeger>("SaveManeger");
    menuCanvas = engine::Find("MenuCanvas");
    // Read once, so a later change of the option does not reach this instance. Without a save
    // manager the value is -1, which turns the swipe off.
    shortCutMenuValue = saveManegerScript ? saveManegerScript->OptionSettingValueRead("ShoShortCutMenu") : -1;
    BoardObj = engine::Find(engine::StrCat(prefabName, "(Clone)"));
    // Behind its siblings: the board's own buttons stay on top.
    transform()->SetAsFirstSibling();
}

engine::Vector3 ShortcutWindow::PointerPosition() {
    // The first finger, or the mouse standing in for it.
    const auto& touches = engine::Input::Touches();
    if (!touches.empty()) return {touches.front().position.x, touches.front().position.y, 0};
    return engine::Input::mousePosition();
}

void ShortcutWindow::beginButtonDownMenu() {
    if (shortCutMenuValue != 1) return;
    startPos = PointerPosition();
    // A press without a drag then measures a distance of 0 at the release instead of reusing the
    // previous swipe's position.
    dragPos = startPos;
}

void ShortcutWindow::BoardAlpha(float alpha) {
    engine::GameObject* board = BoardObj.Get();
    if (!board) return;
    auto* group = board->GetComponent<engine::CanvasGroup>();
    if (!group) group = board->AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
}

void ShortcutWindow::BoardShow(engine::Vector2 anchored, float alpha) {
    if (engine::GameObject* board = BoardObj.Get())
        if (auto* rt = engine::RectTransform::Of(board->transform())) rt->SetAnchoredPosition(anchored);
    BoardAlpha(alpha);
}

void ShortcutWindow::MenuCanvasInput(bool on) {
    if (engine::GameObject* canvas = menuCanvas.Get())
        if (auto* group = canvas->GetComponent<engine::CanvasGroup>()) group->interactable = on;
}

void ShortcutWindow::nowDragMenu() {
    if (shortCutMenuValue != 1) return;
    dragPos = PointerPosition();
    float offset = dragPos.x - startPos.x;
    // A side without an operation holds the board at offset 0, so it neither slides nor fades in
    // that way. The clamp below needs a checkDelta that is not negative.
    if (offset < 0 && buttonPushMethodRight.empty()) offset = 0;
    if (offset > 0 && buttonPushMethodLeft.empty()) offset = 0;
    offset = std::clamp(offset, -checkDelta, checkDelta);
    work1 = {offset, 0, 0};
    // The board travels twice the offset. With checkDelta 100, a drag of 50 puts it at x 100 with
    // alpha 0.5 and leaves the canvas usable; beyond 80 the canvas stops taking input. A
    // checkDelta of 0 gives alpha 0 instead of a division by zero.
    BoardShow({2 * offset, 0}, checkDelta != 0 ? std::fabs(offset) / checkDelta : 0.0f);
    MenuCanvasInput(std::fabs(offset) <= kCanvasLockShare * checkDelta);
}

void ShortcutWindow::RunSide(const std::string& method) {
    BoardAlpha(0);
    const std::string boardName = engine::StrCat(prefabName, "(Clone)");
    // The back operation is not sent to the UI manager by name; it presses the board's own
    // UIButtonScript. Other operations go to the UI manager under the board's object name.
    if (method != kBackOperation) {
        if (UIManeger* ui = uiManegerScript.Get()) ui->ButtonMethodRun(method, boardName, "menuScaleOut");
        return;
    }
    if (engine::GameObject* board = BoardObj.Get())
        if (auto* button = board->GetComponent<UIButtonScript>()) button->PushButton();
}

void ShortcutWindow::endDragShortcut() {
    if (shortCutMenuValue != 1) return;
    // Measured from the last stored drag position and not clamped, unlike the offset in
    // nowDragMenu. Only the last branch turns the canvas input back on.
    const float x = dragPos.x - startPos.x;
    if (x > checkDelta - kEdge && !buttonPushMethodLeft.empty()) {
        RunSide(buttonPushMethodLeft);
    } else if (x < -kEdge - checkDelta && !buttonPushMethodRight.empty()) {
        RunSide(buttonPushMethodRight);
    } else {
        work1 = {0, 0, 0};
        BoardShow({0, 0}, 0);
        MenuCanvasInput(true);
    }
}
