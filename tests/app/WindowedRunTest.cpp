// A windowed run under Xvfb with the system's own choice of audio driver: with
// a sound card stderr stays empty; without one it holds the one line that says
// the game runs silent, never the audio library's own page of errors.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/StrCat.h"
#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowedRunTest, StderrHoldsAtMostTheSilentAudioLine) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    std::string pattern = (fs::temp_directory_path() / "vorn-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const apptest::ProgramRun r =
        apptest::RunProgram(engine::StrCat("env -u SDL_AUDIODRIVER xvfb-run -a -s \"-screen 0 1280x720x24\" ",
                                           VORN_PROGRAM, " --frames 30 --save-dir ", (dir / "save").string()),
                            dir);
    std::error_code ec;
    fs::remove_all(dir, ec);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_NE(r.out.find("exit after "), std::string::npos) << r.out;
    if (r.err.empty()) return;
    EXPECT_EQ(r.err.rfind("audio: no output device", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "more than one line:\n" << r.err;
}

}  // namespace
