/*
 * Checks when the result of an advert arrives and which result it is, with a scripted backend in
 * place of real adverts. Tests ask through Adverts::Get() and steer the same backend through ads.
 * Show only queues the answer and engine.Step delivers it, so each test shows, steps and then
 * looks at what its callbacks recorded.
 */
#include "engine/services/Adverts.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/services/ScriptedAdverts.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

class AdvertsTest : public ::testing::Test {
protected:
    // The cast relies on the headless install providing a ScriptedAdverts; with another backend it
    // would be undefined behaviour.
    void SetUp() override { ads = &static_cast<ScriptedAdverts&>(Services::InstallHeadless(engine).adverts()); }
    Engine engine;
    ScriptedAdverts* ads = nullptr;
};

TEST_F(AdvertsTest, ResultArrivesOnceInTheNextFrame) {
    std::vector<ShowResult> got;
    EXPECT_TRUE(Adverts::Get().IsReady("rewardedVideo"));
    Adverts::Get().Show("rewardedVideo", [&](ShowResult r) { got.push_back(r); });
    EXPECT_TRUE(got.empty()) << "never inside Show";
    EXPECT_TRUE(ads->IsShowing());
    engine.Step(1.0f / 60);
    ASSERT_EQ(got, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_FALSE(ads->IsShowing());
    for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(ads->ShowCount("rewardedVideo"), 1);
}

TEST_F(AdvertsTest, ScriptedReadinessAndResults) {
    ads->SetReady("rewardedVideo", false);
    ads->SetResult("banner", ShowResult::Skipped);
    ads->QueueResults("banner", {ShowResult::Failed, ShowResult::Finished});
    std::vector<std::pair<std::string, ShowResult>> got;
    auto record = [&](const std::string& p) { return [&, p](ShowResult r) { got.emplace_back(p, r); }; };
    EXPECT_FALSE(Adverts::Get().IsReady("rewardedVideo"));
    Adverts::Get().Show("rewardedVideo", record("rewardedVideo"));
    // The first two shows use up the queued Failed and Finished in order, and the last two fall
    // back to the set result, Skipped.
    for (int i = 0; i < 4; ++i) Adverts::Get().Show("banner", record("banner"));
    engine.Step(1.0f / 60);
    const std::vector<std::pair<std::string, ShowResult>> want{{"rewardedVideo", ShowResult::Failed},
                                                               {"banner", ShowResult::Failed},
                                                               {"banner", ShowResult::Finished},
                                                               {"banner", ShowResult::Skipped},
                                                               {"banner", ShowResult::Skipped}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(ads->ShowCount("rewardedVideo"), 0) << "an advert that was not ready was not shown";
}

TEST_F(AdvertsTest, ShowFromACallbackWaitsForTheFrameAfter) {
    int calls = 0;
    // Captures itself by reference to show again from inside the callback, so it must outlive the
    // steps below.
    std::function<void(ShowResult)> again = [&](ShowResult) {
        if (++calls == 1) Adverts::Get().Show("rewardedVideo", again);
    };
    Adverts::Get().Show("rewardedVideo", again);
    engine.Step(1.0f / 60);
    // The show made during this step waits for the next one, which brings calls to 2. That second
    // call shows nothing, so the third step adds none.
    EXPECT_EQ(calls, 1);
    engine.Step(1.0f / 60);
    EXPECT_EQ(calls, 2);
    engine.Step(1.0f / 60);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine
