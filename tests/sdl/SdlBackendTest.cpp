// The backend in a real window, in this process: UI fills, masks and group
// alpha, render textures, trails, the stand-in advert and its skip button,
// the window's shape following the screen orientation, and a close that
// reaches the game. Without a display the SdlInWindow tests skip, and
// SdlBackendUnderXvfb runs them again under xvfb-run (when it is installed).
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/GlyphAtlas.h"
#include "engine/backend/sdl/TtfFonts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/services/Adverts.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "tests/sdl/WindowTestSupport.h"

namespace {

using namespace engine;

using sdltest::HaveDisplay;

class QuitWitness : public Component {
public:
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
};

class SdlInWindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640, kHeight = 360;

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "needs a display (SdlBackendUnderXvfb runs it under xvfb-run)";
        std::string why;
        backend = sdltest::OpenWindow(engine, kWidth, kHeight, &why);
        ASSERT_TRUE(backend) << why;
        GameObject* cam = engine.world().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::Black();
    }
    void TearDown() override {
        if (backend) backend->Shutdown(engine);
    }
    bool Frames(int n) {
        bool open = true;
        for (int i = 0; i < n && open; ++i) {
            open = backend->PumpEvents(engine);
            engine.Step(1.0f / 60.0f);
            backend->Present(engine);
        }
        return open;
    }
    // The last frame, pixels from the top left (read back once per frame asked about).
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
    // Pixels from the bottom left, as the UI places things.
    std::array<int, 3> Ui(int x, int y) { return Pixel(x, kHeight - 1 - y); }

    RectTransform* Box(Transform* parent, Vector2 pos, Vector2 size, Color c) {
        GameObject* o = engine.world().CreateGameObject("Box", parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        o->AddComponent<Image>()->SetColor(c);
        return rt;
    }
    Transform* CanvasRoot() {
        GameObject* c = engine.world().CreateGameObject("Canvas");
        c->AddComponent<RectTransform>();
        c->AddComponent<Canvas>();
        return c->transform();
    }

    Engine engine;
    std::unique_ptr<SdlBackend> backend;
    Camera* camera = nullptr;

private:
    std::vector<uint8_t> frame_;
    int frameWidth_ = 0, frameHeight_ = 0;
    int64_t readFrame_ = -1;
};

TEST_F(SdlInWindowTest, ImagesFillClipAndFade) {
    Transform* root = CanvasRoot();
    // A radial fill of a quarter from the bottom, clockwise: the lower left quarter.
    Image* radial = Box(root, {20, 20}, {200, 200}, Color::White())->gameObject()->GetComponent<Image>();
    radial->type = ImageType::Filled;
    radial->fillMethod = FillMethod::Radial360;
    radial->fillOrigin = 0;
    radial->SetFillAmount(0.25f);
    // Half a horizontal fill from the right.
    Image* bar = Box(root, {240, 20}, {100, 40}, Color::White())->gameObject()->GetComponent<Image>();
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = 1;
    bar->SetFillAmount(0.5f);
    // A mask 100 wide around a child 200 wide.
    RectTransform* mask = Box(root, {400, 100}, {100, 100}, Color{0, 0, 0, 0});
    mask->gameObject()->AddComponent<RectMask>();
    Box(mask, {-50, 0}, {200, 100}, Color::Green());
    // Half the alpha of a group above.
    RectTransform* group = Box(root, {240, 200}, {100, 100}, Color{0, 0, 0, 0});
    group->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Box(group, {0, 0}, {100, 100}, Color::White());
    Frames(3);

    EXPECT_EQ(Ui(70, 70)[0], 255) << "lower left quarter filled";
    EXPECT_EQ(Ui(170, 70)[0], 0) << "lower right quarter empty";
    EXPECT_EQ(Ui(70, 170)[0], 0) << "upper left quarter empty";
    EXPECT_EQ(Ui(260, 40)[0], 0) << "left half of a fill from the right";
    EXPECT_EQ(Ui(320, 40)[0], 255) << "right half";
    EXPECT_EQ(Ui(380, 150)[1], 0) << "outside the mask";
    EXPECT_EQ(Ui(450, 150)[1], 255) << "inside the mask";
    EXPECT_EQ(Ui(520, 150)[1], 0) << "outside the mask";
    EXPECT_NEAR(Ui(290, 250)[0], 128, 2) << "group alpha";
}

TEST_F(SdlInWindowTest, RenderTexturesAndTrailsDraw) {
    // A second camera draws red into a texture that a quad in front of the main camera shows.
    auto rt = RenderTexture::Create(64, 64);
    GameObject* side = engine.world().CreateGameObject("TextureCamera");
    side->transform()->SetPosition({100, 0, 0});
    auto* sideCam = side->AddComponent<Camera>();
    sideCam->clearFlags = CameraClearFlags::SolidColor;
    sideCam->backgroundColor = Color::Red();
    sideCam->targetTexture = rt;
    GameObject* screen = engine.world().CreateGameObject("Screen");
    screen->transform()->SetPosition({-2, 0, 0});
    screen->transform()->SetLocalScale({3, 3, 1});
    auto* mr = screen->AddComponent<MeshRenderer>();
    mr->SetMesh(PrimitiveType::Quad);
    mr->SetShader("unlit");
    mr->material().mainTexture = rt;

    GameObject* mover = engine.world().CreateGameObject("Mover");
    mover->transform()->SetPosition({1, -2, 0});
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->startWidth = trail->endWidth = 0.5f;
    trail->startColor = trail->endColor = Color::Blue();
    trail->minVertexDistance = 0.05f;
    for (int i = 0; i < 20; ++i) {
        mover->transform()->SetPosition({1 + 0.15f * static_cast<float>(i), -2, 0});
        Frames(1);
    }
    const auto centre = Pixel(kWidth / 2 - 2 * kHeight / 11, kHeight / 2);
    EXPECT_GT(rt->frameCount, 0u);
    EXPECT_GT(centre[0], 200) << "the render texture's red";
    EXPECT_LT(centre[1], 40);
    int blue = 0;
    for (int x = 0; x < kWidth; ++x)
        for (int y = kHeight / 2; y < kHeight; ++y)
            if (const auto p = Pixel(x, y); p[2] > 200 && p[0] < 60) ++blue;
    EXPECT_GT(blue, 200) << "the trail behind the mover";
}

// A render texture no camera draws gets its GPU copy when it is first sampled,
// here in the middle of another render texture's pass: the rest of that pass
// still goes into its own target, not the window's frame.
TEST_F(SdlInWindowTest, ARenderTextureFirstSampledMidPassLeavesThePassInItsTarget) {
    auto shown = RenderTexture::Create(64, 64);
    auto sampled = RenderTexture::Create(16, 16);
    GameObject* side = engine.world().CreateGameObject("TextureCamera");
    side->transform()->SetPosition({100, 0, 0});
    auto* sideCam = side->AddComponent<Camera>();
    sideCam->clearFlags = CameraClearFlags::SolidColor;
    sideCam->backgroundColor = Color::Black();
    sideCam->targetTexture = shown;
    auto quad = [&](Vector3 pos, float size, Color color) {
        GameObject* o = engine.world().CreateGameObject("Quad");
        o->transform()->SetPosition(pos);
        o->transform()->SetLocalScale({size, size, 1});
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->SetMesh(PrimitiveType::Quad);
        mr->SetShader("transparent");
        mr->SetColor(color);
        return mr;
    };
    // Blended quads go back to front: the far one (the first to sample `sampled`), then the red one.
    quad({101.5f, 1.5f, 8}, 0.5f, Color::White())->material().mainTexture = sampled;
    quad({100, 0, 4}, 3, Color::Red());
    GameObject* screen = engine.world().CreateGameObject("Screen");
    screen->transform()->SetPosition({-2, 0, 0});
    screen->transform()->SetLocalScale({3, 3, 1});
    auto* mr = screen->AddComponent<MeshRenderer>();
    mr->SetMesh(PrimitiveType::Quad);
    mr->SetShader("unlit");
    mr->material().mainTexture = shown;
    Frames(1);  // the frame that makes the sampled texture's GPU copy
    const auto centre = Pixel(kWidth / 2 - 2 * kHeight / 11, kHeight / 2);
    EXPECT_GT(centre[0], 80) << "the red quad (lit by the ambient light alone), in the render texture the screen shows";
    EXPECT_LT(centre[1], 40);
}

// Still objects are drawn from vertices kept on the GPU, without the faces that
// turn their backs on the camera: the picture must not change when that starts.
TEST_F(SdlInWindowTest, KeptStillMeshesDrawTheSamePicture) {
    camera->transform()->SetPosition({0, 6, -9});
    camera->transform()->SetRotation(math::Euler(30, 0, 0));
    for (int z = 0; z < 6; ++z)
        for (int x = 0; x < 8; ++x) {
            GameObject* o = engine.world().CreateGameObject("Chip");
            o->transform()->SetPosition({static_cast<float>(x) * 1.6f - 5.6f, 0, static_cast<float>(z) * 1.6f});
            // Turned every way, so the faces fall into many facings (and some into none).
            o->transform()->SetRotation(math::Euler(static_cast<float>(x * 23), static_cast<float>(z * 41 + x * 7), 0));
            auto* mr = o->AddComponent<MeshRenderer>();
            mr->SetMesh(PrimitiveType::Cube);
            mr->SetColor(Color{0.3f + 0.08f * static_cast<float>(x), 0.5f, 0.2f + 0.1f * static_cast<float>(z), 1});
        }
    engine.world().CreateGameObject("Sun")->AddComponent<Light>()->transform()->SetRotation(math::Euler(50, 30, 0));
    Frames(1);
    ASSERT_EQ(backend->LastFrameStats(engine).keptRuns, 0);
    std::vector<uint8_t> first, later;
    int w = 0, h = 0;
    ASSERT_TRUE(backend->Device(engine)->ReadPixels(w, h, first));
    Frames(4);
    EXPECT_GT(backend->LastFrameStats(engine).keptRuns, 0) << "the chips' run is kept by now";
    ASSERT_TRUE(backend->Device(engine)->ReadPixels(w, h, later));
    ASSERT_EQ(first.size(), later.size());
    size_t differing = 0;
    for (size_t i = 0; i < first.size(); ++i) differing += first[i] != later[i];
    EXPECT_EQ(differing, 0u);
}

// On the software renderer a frame of the window's size is drawn straight into the
// window: read back after the swap it is the frame drawn into the renderer's own
// target and copied over (lit, shadowed shapes).
TEST_F(SdlInWindowTest, AFrameDrawnIntoTheWindowReadsBackAsOneDrawnApart) {
    camera->transform()->SetPosition({0, 6, -9});
    camera->transform()->SetRotation(math::Euler(30, 0, 0));
    for (int i = 0; i < 12; ++i) {
        GameObject* o = engine.world().CreateGameObject("Shape");
        o->transform()->SetPosition({static_cast<float>(i % 4) * 2.0f - 3.0f, 0, static_cast<float>(i / 4) * 2.0f});
        o->transform()->SetRotation(math::Euler(0, static_cast<float>(i * 29), 0));
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->SetMesh(i % 2 ? PrimitiveType::Sphere : PrimitiveType::Cube);
        mr->SetColor(Color{0.3f + 0.05f * static_cast<float>(i), 0.5f, 0.4f, 1});
    }
    Light* sun = engine.world().CreateGameObject("Sun")->AddComponent<Light>();
    sun->transform()->SetRotation(math::Euler(50, 30, 0));
    sun->shadows = LightShadows::Hard;
    GlRenderDevice* dev = backend->Device(engine);
    ASSERT_TRUE(dev);
    const auto frame = [&](bool apart, std::vector<uint8_t>& rgba) {
        backend->PumpEvents(engine);
        if (apart) dev->SetWindowSize(0, 0);  // no window of the frame's size: the frame is drawn apart
        engine.Step(1.0f / 60.0f);
        backend->Present(engine);
        int w = 0, h = 0;
        EXPECT_TRUE(dev->ReadPixels(w, h, rgba));
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        return dev->drewIntoWindow();
    };
    Frames(4);  // still shapes settle into kept runs and the kept shadow map
    std::vector<uint8_t> apart, into;
    EXPECT_FALSE(frame(true, apart));
    const bool direct = frame(false, into);
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer.find("llvmpipe") != std::string::npos) { EXPECT_TRUE(direct) << renderer; }
    ASSERT_EQ(apart.size(), into.size());
    // The window's buffer stores its colour in another channel order, which the software
    // renderer rounds its own way: a unit now and then on a rare pixel, nothing more.
    size_t differing = 0;
    int largest = 0;
    for (size_t i = 0; i < apart.size(); i += 4) {
        bool other = false;
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(static_cast<int>(apart[i + c]) - static_cast<int>(into[i + c]));
            largest = std::max(largest, d);
            other = other || d != 0;
        }
        differing += other;
    }
    EXPECT_LE(differing, apart.size() / 4 / 1000) << "pixels of another colour";
    EXPECT_LE(largest, 1) << "the largest difference in a colour channel";
}

// A still caster and one that moves, over a floor, seen from above with the sun
// at 45 degrees: each shadow falls three units behind its caster, and where the
// moving one was its shadow goes (the still casters' map is kept between frames
// and only what moved is drawn over it, so what it drew before must be undone).
TEST_F(SdlInWindowTest, ShadowsFallBehindStillAndMovingCastersAndLeaveWithThem) {
    camera->transform()->SetPosition({0, 14, 0});
    camera->transform()->SetRotation(math::Euler(90, 0, 0));
    auto shape = [&](Vector3 pos, Vector3 scale, Color color) {
        GameObject* o = engine.world().CreateGameObject("Shape");
        o->transform()->SetPosition(pos);
        o->transform()->SetLocalScale(scale);
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->SetMesh(PrimitiveType::Cube);
        mr->SetColor(color);
        return o->transform();
    };
    shape({0, -0.1f, 0}, {24, 0.2f, 24}, Color{0.6f, 0.6f, 0.6f, 1});
    shape({-4, 3, -2}, {1.5f, 1.5f, 1.5f}, Color::White());
    Transform* mover = shape({4, 3, -2}, {1.5f, 1.5f, 1.5f}, Color::White());
    GameObject* sun = engine.world().CreateGameObject("Sun");
    sun->transform()->SetRotation(math::Euler(45, 0, 0));
    sun->AddComponent<Light>()->shadows = LightShadows::Hard;
    auto floor = [&](float x, float z) {
        const Vector3 s = camera->WorldToScreenPoint({x, 0, z});
        return Ui(static_cast<int>(s.x), static_cast<int>(s.y))[0];
    };
    Frames(15);  // the casters settle and the kept map is made
    const int lit = floor(0, 1);
    EXPECT_GT(lit, 120) << "open floor in the sun";
    EXPECT_LT(floor(-4, 1), lit * 3 / 4) << "behind the still caster";
    EXPECT_LT(floor(4, 1), lit * 3 / 4) << "behind the one about to move";

    for (float z : {-3.0f, -4.0f, -5.0f}) {
        mover->SetPosition({4, 3, z});
        Frames(1);
    }
    EXPECT_EQ(backend->LastFrameStats(engine).staticShadowBuilds, 0) << "the kept map stays while it moves";
    EXPECT_NEAR(floor(4, 1), lit, 8) << "its old shadow is gone";
    EXPECT_LT(floor(4, -2), lit * 3 / 4) << "its shadow follows it";
    EXPECT_LT(floor(-4, 1), lit * 3 / 4) << "the still caster's shadow stays";
    EXPECT_NEAR(floor(0, 1), lit, 8);
}

// A floor of chips with a still pillar and a moving block on it: the floor's blocks
// that no shadow reaches are drawn without reading the shadow map, and the frame is
// the same, bit for bit, as one where every surface reads it.
TEST_F(SdlInWindowTest, FloorNoShadowReachesSkipsTheLookupAndLooksTheSame) {
    camera->transform()->SetPosition({0, 12, -10});
    camera->transform()->SetRotation(math::Euler(50, 0, 0));
    auto shape = [&](Vector3 pos, Vector3 scale, Color color) {
        GameObject* o = engine.world().CreateGameObject("Shape");
        o->transform()->SetPosition(pos);
        o->transform()->SetLocalScale(scale);
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->SetMesh(PrimitiveType::Cube);
        mr->SetColor(color);
        return o->transform();
    };
    for (int z = 0; z < 16; ++z)
        for (int x = 0; x < 16; ++x)
            shape({static_cast<float>(x) - 7.5f, -0.1f, static_cast<float>(z) - 4}, {0.98f, 0.2f, 0.98f},
                  (x + z) % 2 ? Color{0.5f, 0.48f, 0.45f, 1} : Color{0.42f, 0.4f, 0.38f, 1});
    shape({-3, 1.5f, 4}, {1, 3, 1}, Color::White());
    Transform* mover = shape({3, 1, 2}, {1, 1, 1}, Color{0.6f, 0.3f, 0.7f, 1});
    GameObject* sun = engine.world().CreateGameObject("Sun");
    sun->transform()->SetRotation(math::Euler(55, 150, 0));  // shadows fall towards the camera
    sun->AddComponent<Light>()->shadows = LightShadows::Hard;
    for (int i = 0; i < 15; ++i) {  // the floor and the pillar settle; the block keeps moving
        mover->SetPosition({3, 1, 2 + 0.05f * static_cast<float>(i)});
        Frames(1);
    }
    GlRenderDevice* device = backend->Device(engine);
    EXPECT_GT(backend->LastFrameStats(engine).unshadowedBlocks, 0);
    std::vector<uint8_t> skipping, reading;
    int w = 0, h = 0;
    ASSERT_TRUE(device->ReadPixels(w, h, skipping));
    device->SetSkipUnreachedShadowLookups(false);
    Frames(1);
    EXPECT_EQ(backend->LastFrameStats(engine).unshadowedBlocks, 0);
    ASSERT_TRUE(device->ReadPixels(w, h, reading));
    device->SetSkipUnreachedShadowLookups(true);
    ASSERT_EQ(skipping.size(), reading.size());
    size_t differing = 0;
    for (size_t i = 0; i < skipping.size(); ++i) differing += skipping[i] != reading[i];
    EXPECT_EQ(differing, 0u);
    // And there are shadows to get right: behind the pillar and the block, away from the sun.
    auto floor = [&](float x, float z) {
        const Vector3 s = camera->WorldToScreenPoint({x, 0, z});
        return Ui(static_cast<int>(s.x), static_cast<int>(s.y))[0];
    };
    // Where a point of each falls on the floor along the sun.
    const Vector3 along = sun->transform()->Forward();
    auto shadowOf = [&](Vector3 p) {
        const Vector3 q = p + along * (p.y / -along.y);
        return floor(q.x, q.z);
    };
    const int lit = floor(0, -2);
    EXPECT_LT(shadowOf({-3, 2, 4}), lit * 3 / 4) << "the pillar's shadow";
    EXPECT_LT(shadowOf(mover->Position()), lit * 3 / 4) << "the block's shadow";
}

// The glyph atlas starts small and, once full, starts over at twice the side, with
// what was queued drawn first; only at its largest does it start over at one size.
TEST_F(SdlInWindowTest, TheGlyphAtlasGrowsBeforeItStartsOver) {
    auto fonts = std::make_shared<TtfFonts>(TtfFonts::ResolvePath());
    if (!fonts->ok()) GTEST_SKIP() << "the UI font is not installed";
    GlyphAtlas atlas(fonts);
    int flushes = 0;
    atlas.SetBeforeReset([&] { ++flushes; });
    EXPECT_EQ(atlas.size(), GlyphAtlas::kFirstSize);
    std::vector<int> sizes{atlas.size()};
    for (char32_t c = 0x4E00; c < 0x4E00 + 3000 && atlas.resets() < 4; ++c) {
        const GlyphAtlas::Glyph& g = atlas.Get(c, TtfFonts::kMaxPixels, 0);
        EXPECT_LE(g.u1, 1.0f);
        EXPECT_LE(g.v1, 1.0f);
        if (atlas.size() != sizes.back()) sizes.push_back(atlas.size());
    }
    std::vector<int> doubling{GlyphAtlas::kFirstSize};
    while (doubling.back() < GlyphAtlas::kMaxSize) doubling.push_back(doubling.back() * 2);
    EXPECT_EQ(sizes, doubling);
    EXPECT_GE(atlas.resets(), static_cast<int>(doubling.size())) << "each growth, then starting over at the largest";
    EXPECT_EQ(flushes, atlas.resets());
    EXPECT_NEAR(atlas.WhiteU() * static_cast<float>(atlas.size()), 3.0f, 1e-4f) << "the white block's centre";
}

TEST_F(SdlInWindowTest, TheAdvertCoversTheGameUntilItsSkipButtonIsPressed) {
    std::vector<ShowResult> results;
    ASSERT_TRUE(Adverts::Get().IsReady("test"));
    Adverts::Get().Show("test", [&](ShowResult r) { results.push_back(r); });
    Frames(2);
    EXPECT_TRUE(Adverts::Get().IsShowing());
    const auto panel = Pixel(10, 10);
    EXPECT_LT(panel[0], 40) << "the dark full-window panel";
    // The skip button is at the lower right: press and release it through SDL's queue.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = kWidth - 60;
    e.button.y = kHeight - 30;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    Frames(3);
    EXPECT_FALSE(Adverts::Get().IsShowing());
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST_F(SdlInWindowTest, TheWindowTakesTheOrientationsShape) {
    Frames(1);
    EXPECT_EQ(Screen::Width(), kWidth);
    EXPECT_EQ(Screen::Height(), kHeight);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Frames(2);
    EXPECT_TRUE(Screen::IsPortrait()) << Screen::Width() << "x" << Screen::Height();
    EXPECT_EQ(Screen::Height(), backend->Height());
    // Auto rotation that no longer allows portrait turns it back.
    Screen::SetAutorotateToPortrait(false);
    Screen::SetAutorotateToPortraitUpsideDown(false);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    Frames(2);
    EXPECT_FALSE(Screen::IsPortrait()) << Screen::Width() << "x" << Screen::Height();
    // The game's resolution request resizes the window.
    Screen::SetResolution(500, 300, true);
    Frames(2);
    EXPECT_EQ(Screen::Width(), 500);
    EXPECT_EQ(Screen::Height(), 300);
    EXPECT_FALSE(backend->Fullscreen()) << "only F11 makes the desktop window full screen";
}

TEST_F(SdlInWindowTest, ClosingTheWindowReachesTheGameAndAScreenshotFollows) {
    auto* witness = engine.world().CreateGameObject("Witness")->AddComponent<QuitWitness>();
    Frames(2);
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(backend->PumpEvents(engine));
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(witness->quits, 1);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vorn-inwindow-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(backend->Screenshot(engine, path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, kWidth);
    EXPECT_EQ(s->h, kHeight);
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
}

TEST(SdlBackendUnderXvfb, RunsTheInWindowTests) { sdltest::RunSuiteUnderXvfb("SdlInWindowTest"); }

}  // namespace
