// The desktop's stand-in advert: always ready, Finished once the countdown has
// run, Skipped from the skip button or a key, results only from Update and
// only in the frame after, one screen at a time.
#include "engine/backend/sdl/SdlAdverts.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using engine::SdlAdverts;
using engine::ShowResult;

class SdlAdvertsTest : public ::testing::Test {
protected:
    double now = 100;
    // The clock reads the fixture's own variable through the captured pointer, so a test moves
    // time by adding to now and never has to sleep.
    SdlAdverts ads{[this] { return now; }};
    std::vector<ShowResult> results;
    SdlAdverts::Callback Record() {
        return [this](ShowResult r) { results.push_back(r); };
    }
};

TEST_F(SdlAdvertsTest, FinishesAfterTheCountdownInTheNextFrame) {
    EXPECT_TRUE(ads.IsReady("rewardedVideo"));
    ads.Show("rewardedVideo", Record());
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_TRUE(results.empty()) << "never inside Show";
    // The argument is a frame number, raised by one per call. Time comes from the clock alone, so
    // this frame passes with no countdown used up.
    ads.Update(1);
    now += SdlAdverts::kSeconds - 0.5;
    ads.Update(2);
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_DOUBLE_EQ(ads.SecondsLeft(), 0.5);
    now += 0.5;
    // The clock has now moved by exactly kSeconds since Show. Frame 3 takes the screen down but
    // holds the result, and frame 4 delivers it.
    ads.Update(3);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(results.empty()) << "the result waits a frame";
    ads.Update(4);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    ads.Update(5);
    EXPECT_EQ(results.size(), 1u) << "exactly once";
}

TEST_F(SdlAdvertsTest, TheSkipButtonSkipsAndAClickBesideItDoesNot) {
    ads.Show("p", Record());
    const engine::Rect skip = SdlAdverts::SkipButton(1280, 720);
    // Five pixels left of the button at its middle height, so only the horizontal check can reject
    // this click.
    ads.Release({skip.x - 5, skip.y + skip.height / 2}, 1280, 720);
    ads.Update(1);
    EXPECT_TRUE(ads.IsShowing());
    ads.Release({skip.x + skip.width / 2, skip.y + skip.height / 2}, 1280, 720);
    ads.Update(2);
    ads.Update(3);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST_F(SdlAdvertsTest, ASecondShowWhileOneIsUpFails) {
    ads.Update(1);
    ads.Show("a", Record());
    ads.Show("b", Record());
    EXPECT_TRUE(results.empty());
    ads.Update(2);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    // The refused call left "a" on screen, so skipping still ends it and adds a second result
    // after the failure.
    ads.Skip();
    ads.Update(3);
    ads.Update(4);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Skipped}));
}

TEST_F(SdlAdvertsTest, TheSkipButtonStaysOnScreenInBothShapes) {
    // A wide window, a tall one and a small one; the button must lie wholly inside each.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{405, 720}, std::pair{320, 240}}) {
        const engine::Rect r = SdlAdverts::SkipButton(w, h);
        EXPECT_GE(r.x, 0) << w << "x" << h;
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, static_cast<float>(w));
        EXPECT_LE(r.y + r.height, static_cast<float>(h));
    }
}

}  // namespace
