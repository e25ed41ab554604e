/*
 * Captures the screen to the share image file and then opens the share, with a short wait before
 * each step. The button's method only starts the routine, which does the work over several frames.
 */
#include "game/menus/home/PostButtonItemShareMenu.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/services/ScreenCapture.h"
#include "game/menus/home/ShareManager.h"

ENGINE_REGISTER(PostButtonItemShareMenu) {
    r.Method("ItemDetailPostShareButtonPush", &PostButtonItemShareMenu::ItemDetailPostShareButtonPush);
    r.Method("ResultPostShareButtonPushRTN", &PostButtonItemShareMenu::ResultPostShareButtonPushRTN);
}

namespace {
// Both waits are in seconds; the share comes about 0.4 s after the push.
constexpr float kBeforeCapture = 0.15f;
constexpr float kCaptureWritten = 0.25f;
}  // namespace

void PostButtonItemShareMenu::Start() {
    if (engine::GameObject* ui = world().Find("UIManeger")) ShareManagerScript = ui->GetComponent<ShareManager>();
}

void PostButtonItemShareMenu::ItemDetailPostShareButtonPush() { StartRoutine(ResultPostShareButtonPushRTN()); }

engine::Routine PostButtonItemShareMenu::ResultPostShareButtonPushRTN() {
    co_await engine::Wait(kBeforeCapture);
    engine::ScreenCapture::Get().CaptureScreenshot(ShareManager::kImageFile);
    co_await engine::Wait(kCaptureWritten);
    // The share follows the capture by a fixed time, not by a signal that it is done. Without a
    // share manager the picture is still taken.
    if (ShareManager* share = ShareManagerScript.Get()) share->OnShareItemDetail();
}
