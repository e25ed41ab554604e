// The program in a real window under Xvfb, on the test scene: a lit cube, a
// sprite, a picture that is missing (magenta), a particle burst and a UI panel
// with Japanese, Korean and Chinese text and a button whose click repaints the
// panel. The screenshot is read back and checked at known pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/backend/sdl/TtfFonts.h"

namespace {

namespace fs = std::filesystem;

// A code of -1 means there was no exit status: the shell could not be started, or the command was
// ended by a signal.
struct ProgramRun {
    int code = -1;
    std::string output;
};

// The arguments are pasted into a shell command unquoted, so paths in them must not contain
// spaces. The -a option lets xvfb-run pick a free display number, and 2>&1 joins the error stream
// to the output the tests search.
ProgramRun RunProgram(const std::string& args) {
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 1280x720x24\" ") +
                            VORN_PROGRAM + " " + args + " 2>&1";
    ProgramRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // The pipe is read to its end before pclose waits for the command. A line longer than 511
    // characters arrives in pieces, which join up again in the output.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), p)) r.output += buf.data();
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The screenshot as RGB rows, top row first.
class Picture {
public:
    // A file that cannot be read or converted leaves surface_ null, so callers must check ok()
    // before they ask for a size or a pixel. The conversion guarantees the three bytes per pixel
    // that At() counts on.
    explicit Picture(const std::string& path) {
        if (SDL_Surface* s = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    std::array<int, 3> At(int x, int y) const {
        // Rows are pitch bytes apart, which can be more than width * 3. There is no bounds check:
        // x and y must lie inside the picture.
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 3;
        return {p[0], p[1], p[2]};
    }
    // Pixels in the box [x0, x1) x [y0, y1) that pass `test`.
    template <typename F>
    int Count(int x0, int y0, int x1, int y1, F test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(At(x, y))) ++n;
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

::testing::AssertionResult Near(std::array<int, 3> got, std::array<int, 3> want, int tolerance) {
    // The channels are compared one by one and the limit itself still passes: wanting 26 with a
    // tolerance of 3 accepts 23 to 29.
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << ", " << got[1] << ", " << got[2] << "), want (" << want[0] << ", " << want[1]
                   << ", " << want[2] << ") +-" << tolerance;
    return ::testing::AssertionSuccess();
}

class SdlWindowedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so after a skip dir_ is still empty and no folder
        // has been made.
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed (package xvfb); the windowed run needs it";
        if (engine::TtfFonts::ResolvePath().empty())
            GTEST_SKIP() << "the UI font is not installed (package fonts-wqy-microhei, or set VORN_FONT)";
        dir_ = fs::temp_directory_path() / ("vorn-sdl-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The check keeps a skipped test from asking to remove an empty path.
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    // Save folder and screenshot both lie under dir_, so the picture must be read before TearDown
    // removes it.
    ProgramRun Scene(const std::string& shot, const std::string& extra) {
        return RunProgram(std::string("--assets ") + VORN_TEST_FIXTURES + "/sdl --test-scene TestScene --frames 40 " +
                          "--save-dir " + (dir_ / "save").string() + " --screenshot " + (dir_ / shot).string() + " " +
                          extra);
    }
    fs::path dir_;
};

constexpr std::array<int, 3> kBackground{26, 26, 31};
constexpr std::array<int, 3> kPanel{51, 77, 204};
constexpr std::array<int, 3> kPanelClicked{255, 204, 26};

TEST_F(SdlWindowedRunTest, DrawsTheSceneAndAClickOnTheButtonReachesTheUi) {
    // (960, 590) from the top left is the middle of the button.
    const ProgramRun run = Scene("clicked.png", "--test-click 960,590,15");
    // A failed run stops the test here with the program's output, before a missing picture could
    // hide the cause.
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("scene loaded TestScene"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("button clicked"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screenshot written"), std::string::npos) << run.output;

    const Picture pic((dir_ / "clicked.png").string());
    ASSERT_TRUE(pic.ok()) << IMG_GetError();
    // The size is settled before any pixel is read, because the fixed coordinates below are only
    // valid in a 1280 x 720 picture.
    ASSERT_EQ(pic.width(), 1280);
    ASSERT_EQ(pic.height(), 720);

    EXPECT_TRUE(Near(pic.At(10, 10), kBackground, 3)) << "clear colour";
    EXPECT_TRUE(Near(pic.At(640, 248), {255, 0, 255}, 3)) << "a missing picture draws magenta";
    EXPECT_TRUE(Near(pic.At(827, 360), {30, 200, 80}, 8)) << "the sprite's texture";
    // Lighting decides the exact shade, so only the dominance of red is tested: with a red of 121,
    // green and blue may be 40 at most.
    const auto cube = pic.At(453, 360);
    EXPECT_GT(cube[0], 120);
    EXPECT_GT(cube[0], 3 * cube[1]) << "the lit red cube";
    EXPECT_GT(cube[0], 3 * cube[2]);
    // The box holds 80 x 80 = 6400 pixels, of which more than 200 must be bright. A count allows
    // for particles that do not land on exact pixels.
    EXPECT_GT(pic.Count(600, 382, 680, 462, [](auto c) { return c[0] > 200 && c[1] > 100; }), 200)
        << "the additive particle burst";

    EXPECT_TRUE(Near(pic.At(750, 690), kPanelClicked, 3)) << "the click repainted the panel";
    // All three channels must be bright, so the clicked panel's own colour, with a blue of 26, is
    // not counted as text.
    auto white = [](auto c) { return c[0] > 190 && c[1] > 190 && c[2] > 190; };
    EXPECT_GT(pic.Count(210, 495, 810, 555, white), 300) << "Japanese line";
    EXPECT_GT(pic.Count(210, 560, 810, 620, white), 300) << "Korean line";
    EXPECT_GT(pic.Count(210, 625, 810, 685, white), 300) << "Chinese line";
    // This strip of 600 x 12 pixels ends three rows above the first line's box, so text laid out
    // too high shows up here.
    EXPECT_EQ(pic.Count(210, 480, 810, 492, white), 0) << "no text above the first line's box";
    EXPECT_GT(pic.Count(900, 560, 1020, 620, [](auto c) { return c[0] < 80 && c[1] < 80 && c[2] < 80; }), 40)
        << "the button's label";
}

// The click lands 260 pixels left of the button's middle and 100 below it.
TEST_F(SdlWindowedRunTest, AClickBesideTheButtonChangesNothing) {
    const ProgramRun run = Scene("missed.png", "--test-click 700,690,15");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output.find("button clicked"), std::string::npos) << run.output;
    const Picture pic((dir_ / "missed.png").string());
    ASSERT_TRUE(pic.ok()) << IMG_GetError();
    // This is the same pixel that shows kPanelClicked in the test above, so the two tests together
    // tie the repaint to the button.
    EXPECT_TRUE(Near(pic.At(750, 690), kPanel, 3)) << "the panel keeps its colour";
}

}  // namespace
