// The share buttons of the victory and reward results: each captures the
// screen, gives the capture a moment to be written and hands over to the share
// component beside the UI manager.
#include "engine/core/TypeBuilder.h"
#include "engine/services/ScreenCapture.h"
#include "game/menus/home/ShareManager.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(UIManeger) {
    r.Method("ResultPostShareButtonPush", &UIManeger::ResultPostShareButtonPush);
    r.Method("ResultRewartdPostShareButtonPush", &UIManeger::ResultRewartdPostShareButtonPush);
    r.Method("ResultPostShareButtonPushRTN", &UIManeger::ResultPostShareButtonPushRTN);
    r.Method("ResultRewartdPostShareButtonPushRTN", &UIManeger::ResultRewartdPostShareButtonPushRTN);
}

namespace {
constexpr float kBeforeCapture = 0.15f;
constexpr float kCaptureWritten = 0.25f;
}  // namespace

void UIManeger::ResultPostShareButtonPush() { StartRoutine(ResultPostShareButtonPushRTN()); }

void UIManeger::ResultRewartdPostShareButtonPush() { StartRoutine(ResultRewartdPostShareButtonPushRTN()); }

engine::Routine UIManeger::ResultPostShareButtonPushRTN() {
    co_await engine::Wait(kBeforeCapture);
    engine::ScreenCapture::Get().CaptureScreenshot(ShareManager::kImageFile);
    co_await engine::Wait(kCaptureWritten);
    if (ShareManager* share = gameObject()->GetComponent<ShareManager>()) share->OnShareBattleResult();
}

engine::Routine UIManeger::ResultRewartdPostShareButtonPushRTN() {
    co_await engine::Wait(kBeforeCapture);
    engine::ScreenCapture::Get().CaptureScreenshot(ShareManager::kImageFile);
    co_await engine::Wait(kCaptureWritten);
    if (ShareManager* share = gameObject()->GetComponent<ShareManager>()) share->OnShareBattleResultReward();
}
