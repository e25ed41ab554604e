/*
 * Runs whole frames against a device that draws nothing visible and checks what the render system
 * collected for each camera. An engine step gathers cameras, lights and renderers into a list of
 * passes, and the tests read that list through LastFrame() and the device's counters through
 * Device(). Further tests cover textures and sprites loaded from resources in memory, render
 * components described by templates, drawing only on request, and a mesh renderer's world box. The
 * resource store is shared by the whole process, so the fixture empties its memory entries after
 * each test.
 */
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/services/PngWriter.h"
#include "engine/services/Screen.h"
#include "tests/engine/resources/LogCapture.h"

namespace engine {
namespace {

class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(1280, 720); }
    void TearDown() override { Resources::Get().ClearMemory(); }
    // The cast is unchecked: it relies on the engine creating a NullRenderDevice by default. With
    // another kind of device the counters read through it would be undefined behaviour.
    NullRenderDevice& Device() { return static_cast<NullRenderDevice&>(engine.System<RenderSystem>().device()); }
    MeshRenderer* Cube(const std::string& name, Vector3 pos, int layer = 0) {
        GameObject* o = engine.world().CreateGameObject(name);
        o->transform()->SetPosition(pos);
        o->SetLayer(layer);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(PrimitiveType::Cube);
        return r;
    }
    Engine engine;
};

TEST_F(RenderSystemTest, CountsWhatEachCameraSees) {
    GameObject* camObj = engine.world().CreateGameObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0.2f, 0.4f, 0.6f, 0};
    // Clears bit 5 and leaves the others set, so this camera sees every layer except 5.
    cam->cullingMask = ~(1u << 5);
    camObj->transform()->SetPosition({0, 0, -10});
    engine.world().CreateGameObject("Sun")->AddComponent<Light>();

    Cube("Visible", {0, 0, 0});
    // The camera stands at z = -10 and looks along +z, so this cube is behind it. The next one is
    // 100 to the side at a view distance of 10, far outside the view.
    Cube("Behind", {0, 0, -20});
    Cube("Far right", {100, 0, 0});
    Cube("Hidden layer", {0, 1, 0}, 5);
    Cube("Disabled", {0, -1, 0})->SetEnabled(false);
    auto* sprite = engine.world().CreateGameObject("Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSprite("Sprite/none");  // missing: still drawn, as the stand-in
    auto* fx = engine.world().CreateGameObject("FX")->AddComponent<ParticleSystem>();
    fx->playOnAwake = false;
    // Without speed the particles stay where they are emitted, inside the camera's view.
    fx->startSpeed = 0;
    fx->Emit(7);

    engine.Step(1.0f / 60);
    const auto& s = Device().lastFrame();
    EXPECT_EQ(s.passes, 1);
    // Only the first cube is left: the others are behind, off to the side, on a hidden layer or
    // disabled.
    EXPECT_EQ(s.meshes, 1);
    // 12 triangles for the cube, 2 for the sprite's quad and 2 for each of the 7 particles.
    EXPECT_EQ(s.triangles, 12 + 2 + 14);
    EXPECT_EQ(s.sprites, 1);
    EXPECT_EQ(s.particleSystems, 1);
    EXPECT_EQ(s.particles, 7);
    EXPECT_EQ(s.lights, 1);
    EXPECT_EQ(Device().clearColor(), cam->backgroundColor);

    // Opaque items come before blended ones, blended by sorting order then far to near.
    const RenderList& list = engine.System<RenderSystem>().LastFrame();
    ASSERT_EQ(list.passes.size(), 1u);
    EXPECT_EQ(list.passes[0].opaque.size(), 1u);
    // The sprite is one item and the particle system is another, however many particles it holds.
    EXPECT_EQ(list.passes[0].blended.size(), 2u);

    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(Device().ReadPixels(w, h, px));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    ASSERT_EQ(px.size(), 1280u * 720u * 4u);
    // The clear colour as bytes: 0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153. Alpha reads as
    // 255 although the background colour's alpha is 0.
    EXPECT_EQ(px[0], 51);
    EXPECT_EQ(px[1], 102);
    EXPECT_EQ(px[2], 153);
    EXPECT_EQ(px[3], 255);
}

// The list reuses last frame's passes: nothing of a camera, light or renderer that has
// gone may linger in the next frame's, and equal keys keep the renderers' order.
TEST_F(RenderSystemTest, ALaterFrameHoldsOnlyWhatItsOwnCamerasSee) {
    auto* second = engine.world().CreateGameObject("Second")->AddComponent<Camera>();
    // This camera is created first but has the greater depth, so the main camera's pass must still
    // come first in the list.
    second->depth = 2;
    GameObject* mainObj = engine.world().CreateGameObject("Main");
    mainObj->transform()->SetPosition({0, 0, -10});
    auto* cam = mainObj->AddComponent<Camera>();
    auto* sun = engine.world().CreateGameObject("Sun")->AddComponent<Light>();
    // The three cubes share one position, so their sort keys are equal and the expected order a,
    // b, c can only come from the order of the renderers.
    MeshRenderer* a = Cube("A", {0, 0, 0});
    MeshRenderer* b = Cube("B", {0, 0, 0});
    MeshRenderer* c = Cube("C", {0, 0, 0});
    auto* sprite = engine.world().CreateGameObject("Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSprite("Sprite/none");
    engine.Step(1.0f / 60);
    // The reference is kept across the next step: the list object is refilled in place, so the
    // checks after that step see the new frame through it.
    const RenderList& list = engine.System<RenderSystem>().LastFrame();
    ASSERT_EQ(list.passes.size(), 2u);
    ASSERT_EQ(list.passes[0].opaque.size(), 3u);
    EXPECT_EQ(list.passes[0].opaque[0].renderer, a);
    EXPECT_EQ(list.passes[0].opaque[1].renderer, b);
    EXPECT_EQ(list.passes[0].opaque[2].renderer, c);
    EXPECT_EQ(list.passes[0].blended.size(), 1u);
    EXPECT_EQ(list.passes[0].lights.size(), 1u);

    // Disables one of each kind. The cube taken out is the middle one, so the remaining two must
    // close up instead of leaving an old entry in its slot.
    second->SetEnabled(false);
    sun->SetEnabled(false);
    b->SetEnabled(false);
    sprite->SetEnabled(false);
    engine.Step(1.0f / 60);
    ASSERT_EQ(list.passes.size(), 1u);
    EXPECT_EQ(list.passes[0].camera, cam);
    ASSERT_EQ(list.passes[0].opaque.size(), 2u);
    EXPECT_EQ(list.passes[0].opaque[0].renderer, a);
    EXPECT_EQ(list.passes[0].opaque[1].renderer, c);
    EXPECT_TRUE(list.passes[0].blended.empty());
    EXPECT_TRUE(list.passes[0].lights.empty());
    EXPECT_EQ(list.passes[0].opaque[0].kind, RenderList::Item::Kind::Mesh);
}

TEST_F(RenderSystemTest, RenderTexturesDrawFirstAndDepthOrders) {
    auto target = RenderTexture::Create(256, 256);
    auto* preview = engine.world().CreateGameObject("Preview")->AddComponent<Camera>();
    preview->targetTexture = target;
    // The greatest depth of the three, yet this pass must come first because it draws into a
    // texture, which the later cameras may show.
    preview->depth = 5;
    auto* front = engine.world().CreateGameObject("Front")->AddComponent<Camera>();
    front->depth = 1;
    // Clears depth alone, so what the camera behind has drawn keeps its colours.
    front->clearFlags = CameraClearFlags::Depth;
    auto* back = engine.world().CreateGameObject("Back")->AddComponent<Camera>();
    back->depth = -1;
    back->clearFlags = CameraClearFlags::SolidColor;
    back->backgroundColor = Color::Red();
    engine.Step(1.0f / 60);
    const RenderList& list = engine.System<RenderSystem>().LastFrame();
    ASSERT_EQ(list.passes.size(), 3u);
    EXPECT_EQ(list.passes[0].camera, preview);
    EXPECT_EQ(list.passes[1].camera, back);
    EXPECT_EQ(list.passes[2].camera, front);
    EXPECT_EQ(Device().lastFrame().renderTexturePasses, 1);
    // Counts the passes drawn into the texture: one step, one camera.
    EXPECT_EQ(target->frameCount, 1u);
    // The back camera is the last to clear colour, since the front one after it clears only depth.
    EXPECT_EQ(Device().clearColor(), Color::Red());
    // A camera with a target takes its pixel size from the texture, not from the 1280-wide screen.
    EXPECT_EQ(preview->pixelWidth(), 256);
}

TEST_F(RenderSystemTest, TexturesLoadByPathAndMissingOnesAreMagenta) {
    test::LogCapture log;
    Resources::Get().AddMemory("Texture/Checker", Resources::Kind::Texture,
                               PngWriter::Encode(4, 2, 3, std::vector<uint8_t>(4 * 2 * 3, 128)));
    auto tex = Texture::Load("texture/checker");
    EXPECT_FALSE(tex->IsMissing());
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(tex->height(), 2);
    // Both spellings give the same object, so paths ignore case and a loaded texture is shared.
    EXPECT_EQ(tex, Texture::Load("Texture/Checker"));

    auto missing = Texture::Load("Texture/Nowhere");
    auto again = Texture::Load("Texture/Nowhere");
    EXPECT_TRUE(missing->IsMissing());
    EXPECT_EQ(missing, again);
    EXPECT_EQ(Texture::kStandInColor, Color::Magenta());
    EXPECT_EQ(log.Count("Nowhere"), 1u);

    auto sprite = Sprite::Load("Texture/Checker");
    // With no list of pieces the sprite covers the whole texture.
    EXPECT_EQ(sprite->rect(), (Rect{0, 0, 4, 2}));
    // 4 pixels come out as 0.04 units, which is 100 pixels to a unit.
    EXPECT_NEAR(sprite->Size().x, 0.04f, 1e-6f);
}

TEST_F(RenderSystemTest, SpriteSheetsListTheirPieces) {
    Resources::Get().AddMemory("Sprite/gauge", Resources::Kind::Texture,
                               PngWriter::Encode(8, 4, 4, std::vector<uint8_t>(8 * 4 * 4, 0)));
    // The pieces of a sheet are listed in a template stored under the texture's path with @sprites
    // appended. Their rects are in pixels.
    Resources::Get().AddMemory("Sprite/gauge@sprites", Resources::Kind::Template,
                               R"({"sprites": [{"name": "empty", "rect": [0, 0, 4, 4]},
                                               {"name": "full", "rect": [4, 0, 4, 4], "pivot": [0, 0.5]}]})");
    auto all = Sprite::LoadAll("Sprite/gauge");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->name(), "full");
    // The piece at x = 4, 4 wide and 4 high, in an 8 x 4 texture becomes a rect of fractions: 4 /
    // 8 = 0.5 across and the full height.
    EXPECT_EQ(all[1]->TextureRect(), (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(all[1]->pivot(), Vector2(0, 0.5f));
    // Neither a texture nor a list of pieces exists here, and the result still holds one sprite
    // instead of being empty.
    EXPECT_EQ(Sprite::LoadAll("Sprite/single-missing").size(), 1u);
}

TEST_F(RenderSystemTest, StandInVisualsFromTemplates) {
    std::string err;
    auto t = Template::Parse("Test/Props", R"({"name": "Props", "children": [
        {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "capsule", "color": [0, 1, 0, 1], "sortingOrder": 2}]},
        {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 1, -5]},
         "components": [{"type": "Camera", "clearFlags": "solidColor", "backgroundColor": "#000000FF",
                         "cullingMask": [0, 1], "fieldOfView": 45}]},
        {"name": "Lamp", "components": [{"type": "Light", "lightType": "point", "range": 4, "shadows": "soft"}]},
        {"name": "Sign", "components": [{"type": "SpriteRenderer", "sprite": "Sprite/none", "flipX": true}]}]})",
                             err);
    ASSERT_TRUE(t) << err;
    GameObject* root = t->Instantiate(engine.world());
    ASSERT_NE(root, nullptr);
    auto* body = root->transform()->Find("Body")->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_EQ(body->mesh, Mesh::Primitive(PrimitiveType::Capsule));
    EXPECT_EQ(body->sortingOrder, 2);
    // Found through the tag given in the template, which shows that tags are in place once
    // Instantiate returns.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The list of layers [0, 1] turns into the bits 1 | 2 = 3.
    EXPECT_EQ(cam->cullingMask, 3u);
    EXPECT_EQ(cam->fieldOfView, 45);
    auto* lamp = root->transform()->Find("Lamp")->gameObject()->GetComponent<Light>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->type, LightType::Point);
    EXPECT_EQ(lamp->shadows, LightShadows::Soft);
    EXPECT_TRUE(root->transform()->Find("Sign")->gameObject()->GetComponent<SpriteRenderer>()->flipX);
}

TEST(RenderSystemSafetyTest, BadTemplateValuesAreErrors) {
    Engine engine;
    // Each text holds a single bad value: an unknown clear mode, a layer number of 40, an unknown
    // shape field and a word where a number belongs.
    for (const char* json : {
             R"({"name": "X", "components": [{"type": "Camera", "clearFlags": "rainbow"}]})",
             R"({"name": "X", "components": [{"type": "Camera", "cullingMask": [40]}]})",
             R"({"name": "X", "components": [{"type": "ParticleSystem", "shape": {"type": "cone", "sides": 3}}]})",
             R"({"name": "X", "components": [{"type": "ParticleSystem", "startSize": "big"}]})",
         }) {
        std::string err;
        auto t = Template::Parse("Test/Bad", json, err);
        std::vector<std::string> errors;
        if (t) t->Instantiate(engine.world(), nullptr, &errors);
        // A bad value may be caught at either stage. Parse can return null, or Instantiate can
        // report it in errors, and each of these counts as a refusal.
        EXPECT_TRUE(!t || !errors.empty()) << json;
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The headless face: nothing drawn until a capture wants the frame.
TEST_F(RenderSystemTest, DrawingOnRequestDrawsOnlyTheFramesACaptureAsksFor) {
    auto* cam = engine.world().CreateGameObject("Main Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 1, 0, 1};
    Cube("Box", {0, 0, 5});
    RenderSystem& rs = engine.System<RenderSystem>();
    rs.SetDrawOnRequest(true);
    // The engine keeps stepping in this mode. It is the drawing that is left out, so neither the
    // device's counter nor the pass list changes.
    for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60);
    EXPECT_EQ(Device().frameCount(), 0);
    EXPECT_TRUE(rs.LastFrame().passes.empty());
    EXPECT_FALSE(rs.LatestFrameDrawn());

    // The request is only noted here and is served by the next step, which also uses it up.
    rs.RequestFrame();
    engine.Step(1.0f / 60);
    EXPECT_EQ(Device().frameCount(), 1);
    EXPECT_EQ(rs.LastFrame().ItemCount(), 1u);
    EXPECT_TRUE(rs.LatestFrameDrawn());
    engine.Step(1.0f / 60);  // one request, one frame
    EXPECT_EQ(Device().frameCount(), 1);
    // Tells whether the most recent step was drawn, not whether any frame ever was.
    EXPECT_FALSE(rs.LatestFrameDrawn());

    // Drawing the world as it stands, at once.
    cam->backgroundColor = {1, 0, 0, 1};
    // Draws without a step and without a request while the on-request mode is still on. The
    // changed background shows that the current state of the world is gathered again.
    rs.DrawNow();
    EXPECT_EQ(Device().frameCount(), 2);
    EXPECT_EQ(Device().clearColor(), (Color{1, 0, 0, 1}));

    // Back in the normal mode a plain step draws, which makes the third frame.
    rs.SetDrawOnRequest(false);
    engine.Step(1.0f / 60);
    EXPECT_EQ(Device().frameCount(), 3);
}

TEST_F(RenderSystemTest, AMeshRenderersWorldBoxFollowsItsTransformAndMesh) {
    MeshRenderer* r = Cube("Box", {0, 0, 0});
    GameObject* parent = engine.world().CreateGameObject("Parent");
    // The parent is at the origin without rotation or scale, so joining it leaves the box where it
    // was.
    r->transform()->SetParent(parent->transform());
    auto expect = [&](Vector3 centre, Vector3 extents, const char* when) {
        const Bounds b = r->WorldBounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.center[i], centre[i], 1e-5f) << when;
            EXPECT_NEAR(b.extents[i], extents[i], 1e-5f) << when;
        }
    };
    expect({0, 0, 0}, {0.5f, 0.5f, 0.5f}, "made");
    // Only the parent moves here. The box must notice that although the renderer's own local
    // position stays the same.
    parent->transform()->SetPosition({3, 0, 0});
    expect({3, 0, 0}, {0.5f, 0.5f, 0.5f}, "parent moved");
    // The half size of 0.5 is multiplied per axis by {2, 4, 2}, giving {1, 2, 1}.
    r->transform()->SetLocalScale({2, 4, 2});
    expect({3, 0, 0}, {1, 2, 1}, "scaled");
    auto mesh = Mesh::Create("tall", {{0, 0, 0}, {0, 3, 0}, {1, 0, 0}}, {0, 1, 2});
    ASSERT_NE(mesh, nullptr);
    // The new mesh spans {0, 0, 0} to {1, 3, 0}, so its centre and extents are both {0.5, 1.5, 0}.
    // Scaled they become {1, 6, 0}, and the parent's offset of 3 moves the centre to x = 4.
    r->mesh = mesh;
    expect({4, 6, 0}, {1, 6, 0}, "another mesh");
    mesh->vertices[1] = {0, 1, 0};
    // The renderer still holds the same mesh object, so the box has to follow the mesh's contents
    // and not just the pointer. The height drops from 3 to 1, which scaled by 4 gives a centre and
    // an extent of 2 in y.
    mesh->MarkChanged();
    expect({4, 2, 0}, {1, 2, 0}, "mesh edited");
}

}  // namespace
}  // namespace engine
