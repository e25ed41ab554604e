#pragma once
// The desktop's stand-in for a rewarded video: a full-window panel with a
// countdown and a skip button. Every placement is ready. When the countdown
// runs out the result is Finished; the skip button (or Escape) gives Skipped.
// Results reach the callback from Update, never inside Show. While the panel
// is up the backend hands it the pointer and key input instead of the game.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/services/Adverts.h"

namespace engine {

class GlRenderDevice;

class SdlAdverts : public Adverts {
public:
    using Clock = std::function<double()>;  // real seconds
    static constexpr double kSeconds = 5.0;

    explicit SdlAdverts(Clock clock);

    bool IsReady(const std::string& placement) override;
    void Show(const std::string& placement, Callback callback) override;
    void Update(int64_t frame) override;
    bool IsShowing() const override { return showing_; }

    // The skip button.
    void Skip();
    // A press released at `pixel` (from the bottom left) on a `width` x `height` window;
    // skips when it is on the skip button.
    void Release(Vector2 pixel, int width, int height);
    double SecondsLeft() const;
    const std::string& placement() const { return placement_; }

    // Where the skip button is on a window of that size, in pixels from the bottom left.
    static Rect SkipButton(int width, int height);
    void Draw(GlRenderDevice& device, int width, int height) const;

private:
    struct Result {
        int64_t afterFrame;
        ShowResult result;
        Callback callback;
    };
    void Close(ShowResult result);

    Clock clock_;
    bool showing_ = false;
    bool skipped_ = false;
    double started_ = 0;
    std::string placement_;
    Callback callback_;
    std::deque<Result> results_;
    int64_t frame_ = 0;
};

}  // namespace engine
