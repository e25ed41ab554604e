// A menu script in a real window: the heal point's conversation built from the
// shipped script and templates, left with the back key, opened again and
// answered with a mouse click on its button, which opens the next script. The
// frame is read back and checked where the balloon, its name plate, its text
// and the buttons stand. Without a display SdlMenuInWindowTest skips and
// SdlMenuUnderXvfb runs it again under xvfb-run (when it is installed).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/TtfFonts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameMaster.h"
#include "game/flow/MenuManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/sdl/WindowTestSupport.h"

namespace {

using namespace engine;

using sdltest::HaveDisplay;

class SdlMenuInWindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "needs a display (SdlMenuUnderXvfb runs it under xvfb-run)";
        if (TtfFonts::ResolvePath().empty()) GTEST_SKIP() << "the UI font is not installed (fonts-wqy-microhei)";
        Resources::Get().ClearMemory();
        std::string why;
        backend = sdltest::OpenWindow(engine, kWidth, kHeight, &why);
        ASSERT_TRUE(backend) << why;
        // The menu canvas as the main scene has it, at the landscape reference.
        const sdltest::MenuScene scene = sdltest::BuildMenuScene(engine, *backend, 0, /*withSave=*/false);
        hub = scene.hub;
        back = scene.back;
        ui = scene.ui;
    }
    void TearDown() override {
        if (backend) backend->Shutdown(engine);
    }
    bool Frames(int n) { return sdltest::Frames(engine, *backend, n); }
    // The heal point opens its conversation itself: read and run.
    void OpenConversation() {
        ui->MenuPartsRead("Pet01HealingPointMenu001");
        ui->MenuPartsInit();
    }
    std::array<int, 2> WindowPointOf(const char* templateName) {
        return sdltest::WindowPointOf(ui->FindShownPart(templateName));
    }
    void Click(std::array<int, 2> p) { sdltest::Click(engine, *backend, p); }
    void BackKey() { sdltest::BackKey(engine, *backend); }
    // The last frame's pixel, from the top left (read back once per frame asked about).
    std::array<int, 3> Pixel(int x, int y) {
        if (readFrame_ != backend->Device(engine)->frameCount()) {
            frame_.clear();
            backend->Device(engine)->ReadPixels(frameWidth_, frameHeight_, frame_);
            readFrame_ = backend->Device(engine)->frameCount();
        }
        if (x < 0 || y < 0 || x >= frameWidth_ || y >= frameHeight_ || frame_.empty()) return {-1, -1, -1};
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(frameWidth_) + static_cast<size_t>(x)) * 4;
        return {frame_[i], frame_[i + 1], frame_[i + 2]};
    }
    template <typename F>
    int Count(int x0, int y0, int x1, int y1, F test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(Pixel(x, y));
        return n;
    }

    Engine engine;
    std::unique_ptr<SdlBackend> backend;
    GameMaster* hub = nullptr;
    MenuManeger* back = nullptr;
    UIManeger* ui = nullptr;

private:
    std::vector<uint8_t> frame_;
    int frameWidth_ = 0, frameHeight_ = 0;
    int64_t readFrame_ = -1;
};

bool IsBackground(std::array<int, 3> c) {
    return std::abs(c[0] - 77) < 8 && std::abs(c[1] - 87) < 8 && std::abs(c[2] - 102) < 8;
}

TEST_F(SdlMenuInWindowTest, TheBackKeyLeavesTheConversationAndAClickOnItsButtonOpensTheNextScript) {
    hub->country = 0;
    OpenConversation();
    Frames(170);  // the balloon pops after 0.2 s, the message types for 2 s, then the buttons pop
    ASSERT_NE(ui->FindShownPart("HealPointLeaveButton"), nullptr);
    ASSERT_EQ(back->TopBackMenuObjectName, std::vector<std::string>{"HealPointLeaveButton(Clone)"});
    const auto receive = WindowPointOf("HealPointReceiveButton");
    EXPECT_FALSE(IsBackground(Pixel(receive[0], receive[1]))) << "the receive button is drawn";

    // The back key presses the leave button: the menu shrinks away and the heal point's exit runs.
    hub->pauseOKFlag = false;
    BackKey();
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 0);
    Frames(45);
    EXPECT_TRUE(hub->pauseOKFlag) << "the exit allows pausing again";
    EXPECT_TRUE(IsBackground(Pixel(receive[0], receive[1]))) << "the buttons are gone";

    // Again, and this time the mouse answers: the next script opens 0.6 s after the press.
    OpenConversation();
    Frames(170);
    const auto p = WindowPointOf("HealPointReceiveButton");
    ASSERT_GE(p[0], 0);
    Click(p);
    EXPECT_EQ(ui->MenuDispPartsCountNow(), 0);
    Frames(40);
    EXPECT_EQ(ui->MenuScriptName(), "Pet01HealingPointMenu003_01");
    Frames(150);  // its balloon has typed its message
    ASSERT_NE(ui->FindShownPart("EventBalloon"), nullptr);

    const std::string shot =
        (std::filesystem::temp_directory_path() / ("vorn-menu-window-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(backend->Screenshot(engine, shot));
    if (const char* keep = std::getenv("VORN_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);

    // The balloon: its dark face, its gold name plate, and light text on the face.
    GameObject* balloon = ui->FindShownPart("EventBalloon");
    const auto corners = RectTransform::Of(balloon->transform())->GetWorldCorners();
    const int left = static_cast<int>(corners[0].x), right = static_cast<int>(corners[2].x);
    const int top = kHeight - static_cast<int>(corners[2].y), bottom = kHeight - static_cast<int>(corners[0].y);
    auto dark = [](auto c) { return c[0] < 40 && c[1] < 40 && c[2] < 60; };
    auto light = [](auto c) { return c[0] > 180 && c[1] > 180 && c[2] > 170; };
    auto gold = [](auto c) { return c[0] > 110 && c[1] > 85 && c[2] < 90 && c[0] > c[2] + 50; };
    const int area = (right - left) * (bottom - top);
    EXPECT_GT(Count(left, top, right, bottom, dark), area / 3) << "the balloon's face";
    EXPECT_GT(Count(left, top + 40, right, bottom, light), 400) << "the typed message";
    EXPECT_GT(Count(left, top - 30, left + 300, top + 20, gold), 1500) << "the name plate";
    EXPECT_TRUE(IsBackground(Pixel(p[0], p[1]))) << "the conversation's buttons are gone";
    EXPECT_TRUE(IsBackground(Pixel(20, 20))) << "the camera's background around the menu";
    std::filesystem::remove(shot);
}

TEST(SdlMenuUnderXvfb, RunsTheInWindowMenuTest) { sdltest::RunSuiteUnderXvfb("SdlMenuInWindowTest"); }

}  // namespace
