/*
 * Checks how posted notices reach the player, both as lines given to a sink and as text on the
 * NoticeScreen installed in the engine's world. A post reaches the sink at once, while the screen
 * changes as frames run, so tests post, step some seconds and ask what is showing.
 */
#include "engine/ui/NoticeScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/UserNotice.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class NoticeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // UserNotice keeps its state outside the fixture, so it is cleared before the sink and
        // screen are set up.
        UserNotice::Reset();
        UserNotice::SetSink([this](const std::string& line) { lines.push_back(line); });
        screen = NoticeScreen::Install(engine.world());
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        UserNotice::SetSink({});
        UserNotice::Reset();
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Step(1.0f / 60);
    }
    Engine engine;
    NoticeScreen* screen = nullptr;
    std::vector<std::string> lines;
};

TEST_F(NoticeScreenTest, EachNoticeIsOneLineAndOneBanner) {
    UserNotice::Post("save", "progress will not be kept: no folder");
    // The repeat adds neither a line nor a banner, and the first text wins.
    UserNotice::Post("save", "progress will not be kept: again");  // one per topic
    UserNotice::Post("other", "second notice");
    EXPECT_EQ(lines, (std::vector<std::string>{"progress will not be kept: no folder", "second notice"}));
    Seconds(0.1f);
    EXPECT_EQ(screen->Showing(), "progress will not be kept: no folder");
    EXPECT_FALSE(screen->CoversScreen());
    // The first banner's time is now over, so the next in the queue has its turn.
    Seconds(NoticeScreen::kBannerSeconds);
    EXPECT_EQ(screen->Showing(), "second notice");
    Seconds(NoticeScreen::kBannerSeconds + 0.1f);
    EXPECT_EQ(screen->Showing(), "");  // shown once, then gone
    EXPECT_FALSE(UserNotice::FatalPosted());
}

TEST_F(NoticeScreenTest, AFatalNoticeCoversTheScreenAndStays) {
    UserNotice::Post("save", "progress will not be kept: no folder");
    // Posted second, yet it is shown ahead of the ordinary notice.
    UserNotice::Post("content", "the game cannot start: data missing", UserNotice::Kind::Fatal);
    Seconds(0.1f);
    EXPECT_TRUE(screen->CoversScreen());
    EXPECT_EQ(screen->Showing(), "the game cannot start: data missing");
    // An ordinary banner would have gone by now.
    Seconds(2 * NoticeScreen::kBannerSeconds);
    EXPECT_EQ(screen->Showing(), "the game cannot start: data missing");
    GameObject* text = engine.world().Find("NoticeText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<Text>()->text(), "the game cannot start: data missing");
    EXPECT_TRUE(UserNotice::FatalPosted());
}

}  // namespace
}  // namespace engine
