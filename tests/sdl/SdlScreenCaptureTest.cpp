// Screen captures: the PNG SDL_image writes reads back pixel for pixel and opaque.
#include "engine/backend/sdl/SdlScreenCapture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::SdlScreenCapture;

// Gives the test a scratch folder with the process id in its name, so two test programs running at
// once do not share files. TearDown passes an error_code, so a folder that cannot be removed does
// not throw.
class SdlScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vorn-capture-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(SdlScreenCaptureTest, WritesAnOpaquePngTopRowFirst) {
    // 2x2: red, green / blue, half-transparent white.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    // SetUp does not make the "sub" folder, so success also shows that WritePng creates a missing
    // parent.
    const std::string path = (dir / "sub" / "shot.png").string();
    ASSERT_TRUE(SdlScreenCapture::WritePng(path, 2, 2, rgba));
    EXPECT_FALSE(fs::exists(path + ".part"));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(c, nullptr);
    const auto* p = static_cast<const uint8_t*>(c->pixels);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    // Rows are pitch bytes apart, which may exceed 2 * 4. Offset 2 is the blue of the row's first
    // pixel, offset 7 the alpha of its second, given as 128.
    EXPECT_EQ(p[c->pitch + 2], 255) << "blue starts the second row";
    EXPECT_EQ(p[c->pitch + 7], 255) << "alpha dropped";
    SDL_FreeSurface(c);

    // 3 x 2 pixels need 24 bytes and rgba holds 16.
    EXPECT_FALSE(SdlScreenCapture::WritePng(path, 3, 2, rgba)) << "sizes that do not fit the pixels";
    EXPECT_FALSE(SdlScreenCapture::WritePng(path, 0, 0, {}));
}

}  // namespace
