#pragma once
// What the tests in a real window share: whether there is a display, the window
// itself, and the run of a suite again under a virtual display (xvfb-run) when
// the test program was started without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/wait.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace sdltest {

inline bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// A started backend on a window of width x height (0 keeps the backend's own
// size), with no vsync, no frame cap and the silent audio driver, so frames run
// as fast as the test steps them. Null, with the reason in `why`, when no window
// could be made.
inline std::unique_ptr<engine::SdlBackend> OpenWindow(engine::Engine& engine, int width, int height, std::string* why) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlBackend::Options o;
    if (width > 0) o.width = width;
    if (height > 0) o.height = height;
    o.vsync = false;
    std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::Create(o, why);
    if (!backend) return nullptr;
    if (!backend->Init(engine)) {
        if (why) *why = "the window opened but the backend did not start";
        return nullptr;
    }
    engine::Time::SetTargetFrameRate(0);
    return backend;
}

// Runs the tests of `suite` in this program again under xvfb-run, on a virtual
// screen of `screen` ("WxHxDepth"), and expects every one of them to pass there
// (none skipped). Skips when a display is present (the suite ran directly) or
// xvfb-run is not installed.
inline void RunSuiteUnderXvfb(const std::string& suite, const std::string& screen = "1280x720x24") {
    if (HaveDisplay()) GTEST_SKIP() << "a display is present: the " << suite << " tests ran directly";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (package xvfb); the " << suite << " tests need it";
    int count = 0;
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < all.total_test_suite_count(); ++i)
        if (suite == all.GetTestSuite(i)->name()) count = all.GetTestSuite(i)->total_test_count();
    ASSERT_GT(count, 0) << "no suite named " << suite;

    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string cmd =
        "xvfb-run -a -s \"-screen 0 " + screen + "\" " + self + " --gtest_filter='" + suite + ".*' 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    const std::string passed = "[  PASSED  ] " + std::to_string(count) + (count == 1 ? " test." : " tests.");
    EXPECT_NE(out.find(passed), std::string::npos) << out;
}

}  // namespace sdltest
