/*
 * Runs one timed panel at a time. Show records the start time, and Update notices a skip or the
 * end of the countdown, closes the panel and queues a result. Results carry the frame last given
 * to Update and go out once a later frame arrives, so Update needs rising frame numbers. Draw only
 * reads this state.
 */
#include "engine/backend/sdl/SdlAdverts.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"

namespace engine {

SdlAdverts::SdlAdverts(Clock clock) : clock_(std::move(clock)) {}

bool SdlAdverts::IsReady(const std::string&) { return true; }

void SdlAdverts::Show(const std::string& placement, Callback callback) {
    if (showing_) {
        // One screen at a time: a second show fails, in the next frame like every result.
        results_.push_back(Result{frame_, ShowResult::Failed, std::move(callback)});
        return;
    }
    showing_ = true;
    skipped_ = false;
    started_ = clock_ ? clock_() : 0;
    placement_ = placement;
    callback_ = std::move(callback);
    Log::Info("adverts: showing the stand-in for '", placement, "'");
}

double SdlAdverts::SecondsLeft() const {
    if (!showing_) return 0;
    // Without a clock the countdown stands still at kSeconds, and only Skip ends the panel.
    const double now = clock_ ? clock_() : started_;
    return std::max(0.0, kSeconds - (now - started_));
}

void SdlAdverts::Skip() {
    if (showing_) skipped_ = true;
}

// Draw and Release both use this, so the button seen is the button tested. At 1280 x 720 it is
// 179.2 x 57.6 with a margin of 28.8, so its corner is at (1072, 28.8).
Rect SdlAdverts::SkipButton(int width, int height) {
    const float w = std::max(120.0f, static_cast<float>(width) * 0.14f);
    const float h = std::max(48.0f, static_cast<float>(height) * 0.08f);
    const float margin = std::max(16.0f, static_cast<float>(std::min(width, height)) * 0.04f);
    return Rect{static_cast<float>(width) - w - margin, margin, w, h};
}

void SdlAdverts::Release(Vector2 pixel, int width, int height) {
    if (showing_ && SkipButton(width, height).Contains(pixel)) Skip();
}

void SdlAdverts::Close(ShowResult result) {
    showing_ = false;
    results_.push_back(Result{frame_, result, std::move(callback_)});
    callback_ = nullptr;
}

void SdlAdverts::Update(int64_t frame) {
    frame_ = frame;
    if (showing_) {
        // Checked before the time, so a skip counts as Skipped even if the countdown has run out
        // as well.
        if (skipped_) Close(ShowResult::Skipped);
        else if (SecondsLeft() <= 0) Close(ShowResult::Finished);
    }
    // Results wait for the frame after the one that produced them.
    while (!results_.empty() && results_.front().afterFrame < frame) {
        // Taken off the queue before the call, because the callback may call Show, which can add
        // to results_. Such a result carries the current frame and so waits for the next one.
        Result r = std::move(results_.front());
        results_.pop_front();
        if (r.callback) r.callback(r.result);
    }
}

void SdlAdverts::Draw(GlRenderDevice& device, int width, int height) const {
    if (!showing_) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float unit = std::max(12.0f, std::min(w, h) / 20.0f);
    device.FillRect({0, 0, w, h}, Color{0.06f, 0.06f, 0.09f, 0.97f});
    device.FillRect({w * 0.1f, h * 0.3f, w * 0.8f, h * 0.45f}, Color{0.16f, 0.2f, 0.32f, 1});
    device.DrawLabel("Advertisement", {0, h * 0.62f, w, unit * 2}, unit * 1.4f, Color::White());
    // Rounded up: 4.2 seconds left reads 5, and 0 appears only when the time is out.
    const int secondsLeft = static_cast<int>(std::ceil(SecondsLeft()));
    device.DrawLabel(StrCat("Reward in ", std::to_string(secondsLeft)), {0, h * 0.42f, w, unit * 2}, unit,
                     Color{0.85f, 0.9f, 1.0f, 1});
    device.DrawLabel(placement_, {0, h * 0.33f, w, unit * 1.2f}, unit * 0.6f, Color{0.6f, 0.65f, 0.75f, 1});
    const Rect skip = SkipButton(width, height);
    device.FillRect(skip, Color{0.9f, 0.9f, 0.92f, 1});
    device.DrawLabel("Skip", skip, std::min(unit, skip.height * 0.5f), Color{0.1f, 0.1f, 0.12f, 1});
}

}  // namespace engine
