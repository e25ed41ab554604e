/*
 * Checks PNG encoding, frame capture, sharing and data folder paths against real files in a
 * throwaway directory. The fixture installs the headless services for a new Engine and points
 * DataFolder at that directory, so relative names land where a test can inspect them. Capture
 * tests queue a request, step the engine to the end of a frame, then read the picture back through
 * Decode, which parses the PNG bytes itself. Screen size and services are reached through global
 * state, so the tests that resize the screen end by setting 1280 x 720.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FolderShare.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/FrameCapture.h"
#include "engine/services/PngWriter.h"
#include "engine/services/RecordingShare.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/Screen.h"
#include "engine/services/Services.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// PNG integers are big-endian. Each byte passes through unsigned char first, because a plain char
// of 0x80 or more may be negative and its sign extension would flood the higher bits. Bytes 00 00
// 01 2C give 300. The caller must make sure that at + 3 is inside the string.
uint32_t BE32(const std::string& s, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

// Reads back what PngWriter writes (stored zlib blocks only), checking every CRC,
// the zlib header and the Adler-32. Fails the test on any fault.
struct DecodedPng {
    uint32_t width = 0, height = 0;
    // Stays -1 until an IHDR chunk is read; 2 means RGB and 6 means RGBA.
    int colourType = -1;
    std::string raw;  // scan lines with their filter bytes
};
// Walks the chunks first, then unpacks the joined IDAT bodies as one zlib stream. The checks are
// EXPECT because gtest's ASSERT macros need a function that returns void, so decoding carries on
// after a mismatch.
DecodedPng Decode(const std::string& png) {
    DecodedPng out;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string idat;
    size_t at = 8;
    bool sawEnd = false;
    // A chunk is length (4), type (4), body and CRC (4), so 12 bytes is the smallest possible, as
    // for an empty IEND.
    while (at + 12 <= png.size()) {
        const uint32_t len = BE32(png, at);
        const std::string type = png.substr(at + 4, 4);
        EXPECT_LE(at + 12 + len, png.size());
        const std::string body = png.substr(at + 8, len);
        // The CRC covers the type and the body but not the length field.
        EXPECT_EQ(BE32(png, at + 8 + len), PngWriter::Crc32(type + body)) << type;
        if (type == "IHDR") {
            out.width = BE32(body, 0);
            out.height = BE32(body, 4);
            // The body starts with two 4-byte sizes, so bit depth is at offset 8 and colour type
            // at offset 9.
            EXPECT_EQ(body[8], 8);
            out.colourType = body[9];
        } else if (type == "IDAT") {
            // A zlib stream may be cut between IDAT chunks at any byte, so the bodies are joined
            // before any of it is parsed.
            idat += body;
        } else if (type == "IEND") {
            sawEnd = true;
        }
        at += 12 + len;
    }
    EXPECT_TRUE(sawEnd);
    EXPECT_EQ(at, png.size());
    // The two zlib header bytes, read as a big-endian number, must divide by 31: 78 01 is 30721 =
    // 31 x 991.
    EXPECT_EQ((static_cast<unsigned char>(idat[0]) * 256 + static_cast<unsigned char>(idat[1])) % 31, 0);
    size_t p = 2;
    // Each stored block has a 5-byte header: a flag byte, then the length and its complement, two
    // bytes each.
    for (bool last = false; !last && p + 5 <= idat.size();) {
        last = idat[p] & 1;
        EXPECT_EQ(idat[p] & 6, 0) << "stored block";
        // Deflate lengths are little-endian, unlike the PNG fields around them.
        const size_t n = static_cast<unsigned char>(idat[p + 1]) | static_cast<unsigned char>(idat[p + 2]) << 8;
        const size_t nn = static_cast<unsigned char>(idat[p + 3]) | static_cast<unsigned char>(idat[p + 4]) << 8;
        // The second length is the one's complement of the first: 0x1234 pairs with 0xEDCB.
        EXPECT_EQ(n ^ 0xFFFF, nn);
        out.raw += idat.substr(p + 5, n);
        p += 5 + n;
    }
    // Just the 4-byte Adler-32 may follow the final block; it is taken over the unpacked bytes,
    // not the stored stream.
    EXPECT_EQ(p + 4, idat.size());
    EXPECT_EQ(BE32(idat, p), PngWriter::Adler32(out.raw));
    return out;
}

std::string ReadAll(const fs::path& p) {
    // Binary mode matters: the PNG signature holds \r\n, which text mode would alter on some
    // platforms.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ShareAndCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorn-services-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and dir can be
        // set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Services::InstallHeadless(engine);
        DataFolder::SetPath(dir.string());
    }
    void TearDown() override {
        DataFolder::SetPath("");
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    Engine engine;
};

TEST(PngWriterTest, ChecksumsAndRefusals) {
    EXPECT_EQ(PngWriter::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(PngWriter::Adler32("Wikipedia"), 0x11E60398u);
    EXPECT_EQ(PngWriter::Adler32(std::string(100000, '\xFF')), PngWriter::Adler32(std::string(100000, '\xFF')));
    // Refusals come back as an empty result: a zero width, a channel count of 2, and 11 bytes
    // where 2 x 2 x 3 = 12 are needed.
    EXPECT_TRUE(PngWriter::Encode(0, 1, 3, {}).empty());
    EXPECT_TRUE(PngWriter::Encode(2, 2, 2, std::vector<uint8_t>(8)).empty());
    EXPECT_TRUE(PngWriter::Encode(2, 2, 3, std::vector<uint8_t>(11)).empty());
}

TEST(PngWriterTest, LargePicturesSpanSeveralStoredBlocks) {
    // The scan lines take 200 x (1200 + 1) = 240200 bytes, while a stored block holds at most
    // 65535, so at least four blocks are needed.
    std::vector<uint8_t> px(300 * 200 * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7);
    const DecodedPng d = Decode(PngWriter::Encode(300, 200, 4, px));
    EXPECT_EQ(d.width, 300u);
    EXPECT_EQ(d.height, 200u);
    EXPECT_EQ(d.colourType, 6);
    ASSERT_EQ(d.raw.size(), 200u * (300u * 4u + 1u));
    EXPECT_EQ(d.raw[0], 0);
    // Skips row 0 (1 filter byte + 1200), then the filter byte of row 1, then 5 bytes: the green
    // of the second pixel in that row.
    EXPECT_EQ(static_cast<uint8_t>(d.raw[1 + 300 * 4 + 1 + 5]), px[300 * 4 + 5]);
}

TEST_F(ShareAndCaptureTest, CaptureWritesTheFrameAtTheEndOfTheFrame) {
    Screen::Reset(64, 32);
    auto* cam = engine.world().CreateGameObject("Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    // The channels map to 255, 128 and 0, as 0.5 x 255 = 127.5 rounds up. The zero alpha leaves no
    // trace, since the file is RGB.
    cam->backgroundColor = {1, 0.5f, 0, 0};
    bool done = false;
    std::string donePath;
    ScreenCapture::Get().CaptureScreenshot("image.png", [&](bool ok, const std::string& path) {
        done = ok;
        donePath = path;
    });
    // The request is merely queued here; the file and the callback both wait for the end of the
    // frame inside Step.
    EXPECT_TRUE(ScreenCapture::Get().IsPending());
    EXPECT_FALSE(fs::exists(dir / "image.png"));
    engine.Step(1.0f / 60);
    EXPECT_TRUE(done);
    EXPECT_EQ(donePath, (dir / "image.png").string());
    EXPECT_EQ(ScreenCapture::Get().completedCount(), 1);
    ASSERT_TRUE(fs::exists(dir / "image.png"));
    EXPECT_FALSE(fs::exists(dir / "image.png.tmp"));
    const DecodedPng d = Decode(ReadAll(dir / "image.png"));
    EXPECT_EQ(d.width, 64u);
    EXPECT_EQ(d.height, 32u);
    EXPECT_EQ(d.colourType, 2);
    ASSERT_EQ(d.raw.size(), 32u * (64u * 3u + 1u));
    EXPECT_EQ(static_cast<uint8_t>(d.raw[1]), 255);
    EXPECT_EQ(static_cast<uint8_t>(d.raw[2]), 128);
    EXPECT_EQ(static_cast<uint8_t>(d.raw[3]), 0);
    Screen::Reset(1280, 720);
}

// Drawing on request (the headless face): a capture still gets its frame, asked
// for during it or after it ended.
TEST_F(ShareAndCaptureTest, ACaptureDrawsItsFrameWhenFramesAreDrawnOnRequest) {
    Screen::Reset(4, 2);
    auto* cam = engine.world().CreateGameObject("Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 1, 1};
    // From here a frame is drawn just when something asks for it, so the request for during.png
    // must make the next Step draw.
    engine.System<RenderSystem>().SetDrawOnRequest(true);
    engine.Step(1.0f / 60);
    ScreenCapture::Get().CaptureScreenshot("during.png");
    engine.Step(1.0f / 60);
    cam->backgroundColor = {1, 0, 0, 1};
    engine.Step(1.0f / 60);  // not drawn
    // The last drawn frame was blue, so CaptureNow has to draw a new one to come out red.
    ASSERT_TRUE(ScreenCapture::Get().CaptureNow((dir / "after.png").string()));
    const DecodedPng during = Decode(ReadAll(dir / "during.png"));
    const DecodedPng after = Decode(ReadAll(dir / "after.png"));
    ASSERT_EQ(during.raw.size(), 2u * (4u * 3u + 1u));
    ASSERT_EQ(after.raw.size(), during.raw.size());
    EXPECT_EQ(static_cast<uint8_t>(during.raw[3]), 255);  // blue
    EXPECT_EQ(static_cast<uint8_t>(after.raw[1]), 255);   // red
    EXPECT_EQ(static_cast<uint8_t>(after.raw[3]), 0);
    Screen::Reset(1280, 720);
}

TEST_F(ShareAndCaptureTest, CaptureIntoAnUnwritablePlaceReportsFailure) {
    fs::create_directories(dir / "blocked");
    // A regular file stands where a directory is needed, so the write fails even for a user whom
    // permissions would not stop.
    std::ofstream(dir / "blocked" / "file") << "x";
    // ok starts true, so a callback that reports failure is what clears it.
    bool called = false, ok = true;
    ScreenCapture::Get().CaptureScreenshot((dir / "blocked" / "file" / "shot.png").string(),
                                           [&](bool good, const std::string&) {
                                               called = true;
                                               ok = good;
                                           });
    engine.Step(1.0f / 60);
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(ScreenCapture::Get().lastSucceeded());
}

// A backend's own writer gets the frame's pixels, capture by capture, in the
// order they were asked for, and its failures reach the callbacks.
TEST_F(ShareAndCaptureTest, CapturesHandTheirPixelsToTheWriterAtTheEndOfTheFrame) {
    Screen::Reset(4, 2);
    auto* cam = engine.world().CreateGameObject("Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 1, 0, 1};
    std::vector<std::string> written;
    auto owned =
        std::make_unique<FrameCapture>([&](const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
            written.push_back(path);
            EXPECT_EQ(w, 4);
            EXPECT_EQ(h, 2);
            EXPECT_EQ(rgba.size(), 4u * 2u * 4u);
            EXPECT_EQ(rgba[1], 255) << "the clear colour's green";
            // The writer fakes a failure by name, which lets one batch hold a success and a
            // failure.
            return path.find("fail") == std::string::npos;
        });
    // Ownership moves to Services on the next line; this raw pointer is valid as long as Services
    // keeps the object.
    FrameCapture* capture = owned.get();
    Services::Get().SetCapture(std::move(owned));
    std::vector<std::pair<bool, std::string>> done;
    const std::string a = (dir / "a.png").string(), b = (dir / "fail.png").string();
    capture->CaptureScreenshot(a, [&](bool ok, const std::string& p) { done.emplace_back(ok, p); });
    capture->CaptureScreenshot(b, [&](bool ok, const std::string& p) { done.emplace_back(ok, p); });
    EXPECT_TRUE(capture->IsPending());
    EXPECT_TRUE(written.empty());
    engine.Step(1.0f / 60);
    EXPECT_FALSE(capture->IsPending());
    EXPECT_EQ(written, (std::vector<std::string>{a, b}));
    EXPECT_EQ(done, (std::vector<std::pair<bool, std::string>>{{true, a}, {false, b}}));
    EXPECT_EQ(capture->completedCount(), 2);
    // Both captures count as completed, but the last one failed, and that is the result kept.
    EXPECT_FALSE(capture->lastSucceeded());

    bool called = false;
    // An empty name is refused inside the call itself, with no Step needed and without reaching
    // the writer.
    capture->CaptureScreenshot("", [&](bool ok, const std::string&) { called = !ok; });
    EXPECT_TRUE(called) << "no name fails at once";
    Screen::Reset(1280, 720);
}

TEST_F(ShareAndCaptureTest, HeadlessShareIsRecorded) {
    ShareService& share = ShareService::Get();
    share.SetBusyIndicatorStyle(1);
    share.ShowBusyIndicator();
    EXPECT_TRUE(share.busyIndicatorShown());
    share.HideBusyIndicator();
    share.Share("勝利！\n", "#Vornhollow", DataFolder::Resolve("image.png"));
    ASSERT_NE(share.Last(), nullptr);
    EXPECT_EQ(share.Last()->text, "勝利！\n");
    EXPECT_EQ(share.Last()->linkText, "#Vornhollow");
    EXPECT_EQ(share.Last()->imagePath, (dir / "image.png").string());
    // The headless share keeps its record in memory: no saved path and nothing written to the
    // directory. The image path is recorded although no such file exists.
    EXPECT_TRUE(share.Last()->savedTo.empty());
    EXPECT_FALSE(share.busyIndicatorShown());
    // Counts how often the indicator was shown, so hiding it does not lower the number.
    EXPECT_EQ(share.busyIndicatorShowCount(), 1);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ShareAndCaptureTest, DesktopShareWritesFilesAndTheClipboard) {
    std::string clipboard;
    // With an empty folder path the files go to "share" under the data folder.
    auto owned = std::make_unique<FolderShare>(fs::path{}, [&](const std::string& t) { clipboard = t; });
    FolderShare* share = owned.get();
    Services::Get().SetShare(std::move(owned));
    ASSERT_TRUE(ScreenCapture::Get().CaptureNow(DataFolder::Resolve("image.png")));
    share->Share("text one", "#Vornhollow", DataFolder::Resolve("image.png"));
    // A missing image does not stop the share: the text file is still written and the record kept,
    // just without a picture.
    share->Share(" ", "#Vornhollow", (dir / "missing.png").string());
    // The clipboard holds the latest share, text and link joined by a newline; the text file adds
    // one more newline at its end.
    EXPECT_EQ(clipboard, " \n#Vornhollow");
    ASSERT_EQ(share->Records().size(), 2u);
    EXPECT_EQ(ReadAll(dir / "share" / "share-0001.txt"), "text one\n#Vornhollow\n");
    EXPECT_EQ(ReadAll(dir / "share" / "share-0001.png"), ReadAll(dir / "image.png"));
    EXPECT_TRUE(fs::exists(dir / "share" / "share-0002.txt"));
    EXPECT_FALSE(fs::exists(dir / "share" / "share-0002.png"));
    // savedTo is the common stem of the saved files, without an extension.
    EXPECT_EQ(share->Records()[1].savedTo, (dir / "share" / "share-0002").string());
}

TEST_F(ShareAndCaptureTest, DataFolderResolvesRelativeNames) {
    EXPECT_EQ(DataFolder::Path(), dir.string());
    EXPECT_EQ(DataFolder::Resolve("a/b.png"), (dir / "a" / "b.png").string());
    // An absolute path passes through unchanged.
    EXPECT_EQ(DataFolder::Resolve("/tmp/x.png"), "/tmp/x.png");
    // An empty path selects the default folder again.
    DataFolder::SetPath("");
    EXPECT_FALSE(DataFolder::Path().empty());
    EXPECT_NE(DataFolder::Path().find("vornhollow"), std::string::npos);
}

}  // namespace
}  // namespace engine
