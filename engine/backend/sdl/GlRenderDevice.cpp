/*
 * Draws a frame from a list of camera passes, adds the screen canvases and the overlay on top, and
 * hands the result to the window or to a reader. A frame runs SetWindowSize and BeginFrame, then
 * DrawScene, EndFrame and PresentTo. DrawScene settles the size and whether the window is drawn to
 * directly, and SceneTarget, ReadPixels and PresentTo all follow that choice. Meshes are drawn at
 * once while quads wait in the shared batch_, so the batch is flushed wherever order, scissor or
 * target is about to change.
 */
#include "engine/backend/sdl/GlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

GLint Round(float v) { return static_cast<GLint>(std::lround(v)); }

// Depth is always cleared with the stencil beside it, though nothing uses the
// stencil: a clear of depth alone must keep the stencil bits, which a software
// renderer does word by word instead of as one fill, and that was a tenth of
// its frame.
constexpr GLbitfield kDepthClear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

// Judged by the driver's renderer string; a missing string counts as hardware.
bool IsSoftwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("Software") != std::string::npos;
}

// Whether the window's own buffer has a depth and stencil like the frame target's
// (24 and 8 bits), so that a frame drawn there comes out the same.
bool WindowHasFrameDepth() {
    // Errors left by earlier calls are drained first, so the check at the end speaks only for
    // these queries.
    while (glGetError() != GL_NO_ERROR) {}
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint depthType = GL_NONE, stencilType = GL_NONE, depth = 0, stencil = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &stencilType);
    // Asking for the size of an attachment that does not exist is a GL error, so the type is
    // queried first and the size stays 0 without one.
    if (depthType != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
    if (stencilType != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                              &stencil);
    const bool fine = glGetError() == GL_NO_ERROR;
    return fine && depth == 24 && stencil == 8;
}

}  // namespace

// A failed start does not throw: ok_ stays false, error_ holds the reason, and DrawScene,
// ReadPixels and PresentTo return early.
GlRenderDevice::GlRenderDevice(std::shared_ptr<TtfFonts> fonts) {
    ok_ = Init(std::move(fonts));
    if (!ok_) Log::Warning("GL renderer: ", error_);
}

// The GL context must still be current here, for these names and for the parts destroyed
// afterwards.
GlRenderDevice::~GlRenderDevice() {
    if (frameColor_) glDeleteTextures(1, &frameColor_);
    if (frameFbo_) glDeleteFramebuffers(1, &frameFbo_);
    if (frameDepth_) glDeleteRenderbuffers(1, &frameDepth_);
}

bool GlRenderDevice::Init(std::shared_ptr<TtfFonts> fonts) {
    // epoxy reports the version as ten times the major number plus the minor, so 3.3 reads as 33.
    if (epoxy_gl_version() < 33) {
        error_ = StrCat("OpenGL 3.3 is not available (found ", std::to_string(epoxy_gl_version()), ")");
        return false;
    }
    // The order matters, as each part takes references to those made before it. A failure returns
    // at once and leaves the later pointers null, which is why measurer, FillRect and DrawLabel
    // test canvases_.
    cache_ = std::make_unique<GlResourceCache>();
    programs_ = std::make_unique<GlMeshPrograms>(*cache_);
    if (!programs_->Init(error_)) return false;
    meshes_ = std::make_unique<GlMeshBatches>(*cache_, *programs_, stats_);
    if (!meshes_->Init()) {
        error_ = "no buffers for meshes";
        return false;
    }
    software_ = IsSoftwareRenderer();
    shadows_ = std::make_unique<GlShadowMap>(*meshes_, stats_);
    if (!shadows_->Init(software_, error_)) return false;
    windowHasDepth_ = WindowHasFrameDepth();
    if (!batch_.Init(error_)) return false;
    effects_ = std::make_unique<GlEffectQuads>(batch_, *cache_, stats_);
    canvases_ = std::make_unique<GlCanvasPainter>(batch_, *cache_, stats_, std::move(fonts));
    return true;
}

const std::shared_ptr<TtfGlyphMeasurer>& GlRenderDevice::measurer() const {
    // Gives the returned reference something lasting to refer to when there is no canvas painter.
    static const std::shared_ptr<TtfGlyphMeasurer> none;
    return canvases_ ? canvases_->measurer() : none;
}

void GlRenderDevice::FillRect(Rect pixels, Color color) {
    if (canvases_) canvases_->FillRect(pixels, color);
}

void GlRenderDevice::DrawLabel(const std::string& utf8, Rect box, float pixels, Color color, TextAnchor alignment) {
    if (canvases_) canvases_->DrawLabel(utf8, box, pixels, color, alignment);
}

// ---- frame ----

void GlRenderDevice::BeginFrame(int width, int height) {
    // At least one pixel each way, so a minimised window still gives a valid target. The size
    // takes effect in DrawScene; until then frameWidth() and frameHeight() describe the frame
    // drawn before.
    pendingWidth_ = std::max(width, 1);
    pendingHeight_ = std::max(height, 1);
    stats_ = Stats{};
    batch_.drawCalls = 0;
}

void GlRenderDevice::EnsureFrameTarget(int width, int height) {
    // Storage is allocated again only when the size changes; the three GL names are kept and
    // reused.
    if (frameFbo_ && width == targetWidth_ && height == targetHeight_) return;
    if (!frameFbo_) glGenFramebuffers(1, &frameFbo_);
    if (!frameColor_) glGenTextures(1, &frameColor_);
    if (!frameDepth_) glGenRenderbuffers(1, &frameDepth_);
    glBindTexture(GL_TEXTURE_2D, frameColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, frameDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, frameDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Once(LogLevel::Error, "glframe", "GL renderer: the frame target is incomplete");
    targetWidth_ = width;
    targetHeight_ = height;
}

// Falls back to the frame's own target when there is no render texture or the cache has no
// framebuffer for it. Only a texture that was really bound has its frameCount raised.
void GlRenderDevice::BindTarget(RenderTexture* target) {
    if (target) {
        if (const GLuint fbo = cache_->TargetFramebuffer(target)) {
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            ++target->frameCount;
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget());
}

void GlRenderDevice::SetWindowSize(int drawableWidth, int drawableHeight) {
    windowWidth_ = drawableWidth;
    windowHeight_ = drawableHeight;
}

void GlRenderDevice::DrawScene(World& world, const RenderList& list) {
    if (!ok_) return;
    frameWidth_ = pendingWidth_;
    frameHeight_ = pendingHeight_;
    ++frameSerial_;
    // Decided before anything is bound, because SceneTarget depends on it. All the conditions must
    // hold: a 1280x720 frame for a 1920x1080 window goes through the frame target, since it still
    // has to be scaled.
    direct_ = software_ && windowHasDepth_ && frameWidth_ == windowWidth_ && frameHeight_ == windowHeight_;
    if (!direct_) EnsureFrameTarget(frameWidth_, frameHeight_);
    RenderSystem* renderSystem = world.engine() ? world.engine()->FindSystem<RenderSystem>() : nullptr;
    // Without a render system the ambient colour and shadow option keep their last values.
    if (renderSystem) {
        ambient_ = renderSystem->ambientLight;
        shadowsAllowed_ = renderSystem->postProcess.shadows;
    }
    meshes_->BeginFrame(frameSerial_);
    shadows_->BeginFrame(frameSerial_, renderSystem);
    canvases_->SetRenderSystem(renderSystem);

    glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget());
    // glClear obeys both the scissor and the depth mask, so leftovers from earlier drawing must be
    // undone before the clear below.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frameWidth_, frameHeight_);
    glDepthMask(GL_TRUE);
    // Black where no camera draws; skipped when the first screen camera clears the whole frame anyway.
    bool covered = false;
    // Only the first pass that draws to the screen is examined. In a 1280x720 frame a clearing
    // camera at 0,0 with size 1280x720 covers it, while one 640 wide does not and the black clear
    // is made.
    for (const RenderList::Pass& pass : list.passes) {
        if (pass.target) continue;
        const Rect& r = pass.pixelRect;
        covered = (pass.clearFlags == CameraClearFlags::SolidColor || pass.clearFlags == CameraClearFlags::Skybox) &&
                  r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(frameWidth_) &&
                  r.y + r.height >= static_cast<float>(frameHeight_);
        break;
    }
    if (!covered) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | kDepthClear);
    }

    // Canvases in the order they draw: the bottom one first.
    std::vector<Canvas*> canvases = Canvas::SortedRoots(world);
    std::reverse(canvases.begin(), canvases.end());
    std::vector<Canvas*> worldCanvases;
    for (Canvas* c : canvases)
        if (!c->RootCanvas()->IsScreenSpace()) worldCanvases.push_back(c);

    for (const RenderList::Pass& pass : list.passes) {
        if (pass.camera) pass.camera->onPreRender.Invoke();
        DrawPass(pass, worldCanvases);
        if (pass.camera) pass.camera->onPostRender.Invoke();
    }

    // The last pass may have left a render texture bound with its own viewport.
    glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget());
    glViewport(0, 0, frameWidth_, frameHeight_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // One unit is one pixel with the origin at the bottom left; the wide depth range keeps canvas
    // elements with a z offset from being clipped.
    const Matrix4 pixels = glm::ortho(0.0f, static_cast<float>(frameWidth_), 0.0f, static_cast<float>(frameHeight_),
                                      -100000.0f, 100000.0f);
    const Rect full{0, 0, static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)};
    for (Canvas* c : canvases)
        if (c->RootCanvas()->IsScreenSpace()) canvases_->DrawCanvas(c, pixels, full, false);
    // Quads still pending belong under the current scissor, so they are drawn before it is
    // switched off.
    batch_.Flush();
    glDisable(GL_SCISSOR_TEST);
    canvases_->ForgetClip();

    if (overlay_) {
        canvases_->BeginPixels(pixels, full);
        overlay_(*this, frameWidth_, frameHeight_);
        batch_.Flush();
    }
    glDepthMask(GL_TRUE);
}

void GlRenderDevice::EndFrame() {
    // The batch counts its own calls, apart from stats_, and the two are joined here once per
    // frame.
    stats_.drawCalls += batch_.drawCalls;
    last_ = stats_;
    ++frames_;
}

bool GlRenderDevice::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    // There is nothing to read until a frame has been finished by EndFrame.
    if (!ok_ || (!direct_ && !frameFbo_) || frames_ == 0) return false;
    width = direct_ ? frameWidth_ : targetWidth_;
    height = direct_ ? frameHeight_ : targetHeight_;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw(rowBytes * static_cast<size_t>(height));
    while (glGetError() != GL_NO_ERROR) {}  // only the read's own errors count below
    glBindFramebuffer(GL_READ_FRAMEBUFFER, SceneTarget());
    glReadBuffer(direct_ ? GL_BACK : GL_COLOR_ATTACHMENT0);
    // Rows are packed tightly, as rowBytes assumes; an alignment of 8 would pad rows of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    // GL's first row is the bottom one and the result starts at the top: with a height of 3, row 0
    // comes from raw row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * rowBytes], &raw[static_cast<size_t>(height - 1 - y) * rowBytes],
                    rowBytes);
    return glGetError() == GL_NO_ERROR;
}

void GlRenderDevice::PresentTo(int drawableWidth, int drawableHeight) {
    if (!ok_ || direct_ || !frameFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit is cut by the scissor too.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth, drawableHeight);
    // Equal sizes copy pixel for pixel. Otherwise the frame is stretched over the whole window
    // with linear filtering, without keeping its proportions.
    const bool same = drawableWidth == targetWidth_ && drawableHeight == targetHeight_;
    if (!same) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ---- camera passes ----

const Light* GlRenderDevice::MainLight(const RenderList::Pass& pass) const {
    // The brightest directional light wins, and the first in the list among equals; null when the
    // pass has none.
    const Light* best = nullptr;
    for (const Light* l : pass.lights)
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

void GlRenderDevice::DrawPass(const RenderList::Pass& pass, const std::vector<Canvas*>& worldCanvases) {
    ++stats_.passes;
    const Light* sun = MainLight(pass);
    // A pass without opaque meshes skips the shadow work altogether.
    const bool shadows =
        sun && shadowsAllowed_ && sun->shadows != LightShadows::None && !pass.opaque.empty() && shadows_->Ready();
    GlMeshPrograms::PassLight light;
    // Shadows and mesh data are prepared before BindTarget, so the framebuffer and viewport set
    // below are the ones the pass draws with.
    if (shadows) light.lightViewProjection = shadows_->Prepare(pass, *sun);
    // The opaque runs come first in the list and the blended ones follow, so this count is also
    // the index of the first blended run.
    const size_t opaqueRuns = meshes_->Build(pass, pass.opaque, pass.blended);
    meshes_->Upload();

    BindTarget(pass.target);
    const Rect& px = pass.pixelRect;
    const GLint vx = Round(px.x), vy = Round(px.y);
    const GLsizei vw = std::max(1, Round(px.width)), vh = std::max(1, Round(px.height));
    glViewport(vx, vy, vw, vh);
    // The viewport does not limit glClear but the scissor does; without it, one camera of a split
    // screen would wipe the others.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    // A skybox camera clears to its plain colour. Flags other than these and Depth keep both the
    // colour and the depth already there.
    if (pass.clearFlags == CameraClearFlags::SolidColor || pass.clearFlags == CameraClearFlags::Skybox) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | kDepthClear);
    } else if (pass.clearFlags == CameraClearFlags::Depth) {
        glClear(kDepthClear);
    }

    // The pass's camera and sun reach each mesh program when it is first used in the pass.
    light.viewProjection = pass.viewProjection;
    light.shadows = shadows;
    if (sun) {
        Vector3 dir = sun->transform()->Forward();
        // A direction too short to normalise becomes straight down, which avoids dividing by zero.
        light.direction = glm::length(dir) > 1e-6f ? glm::normalize(dir) : Vector3{0, -1, 0};
        light.color = Vector3{sun->color.r, sun->color.g, sun->color.b} * sun->intensity;
        light.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    }
    programs_->BeginPass(light, ambient_);
    meshes_->SetEye(pass.camera ? pass.camera->transform()->Position() : Vector3{0, 0, 0},
                    pass.camera && !pass.camera->orthographic);
    // The shadow map sits on unit 1, and unit 0 is made active again because later texture binds
    // expect it.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows_->texture());
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a surface drawn later over the same plane still shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces wind clockwise (left-handed world, the camera's matrices keep it on screen).
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    meshes_->DrawOpaque(opaqueRuns, shadows && skipUnreached_ ? shadows_.get() : nullptr);
    DrawBlended(pass, opaqueRuns);

    // World canvases appear only in screen passes, each in the pass of its own camera, or of the
    // main camera when it names none.
    if (!pass.target) {
        for (Canvas* c : worldCanvases) {
            Camera* cam = nullptr;
            if (GameObject* go = c->RootCanvas()->worldCamera.Get()) cam = go->GetComponent<Camera>();
            if (!cam) cam = Camera::main();
            if (cam == pass.camera) canvases_->DrawCanvas(c, pass.viewProjection, px, true);
        }
        batch_.Flush();
    }
    glDisable(GL_SCISSOR_TEST);
    canvases_->ForgetClip();
    // The mask goes back on so that the next pass or frame can clear its depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderDevice::DrawBlended(const RenderList::Pass& pass, size_t firstBlendedRun) {
    // Blended items are tested against the opaque depth but do not write it, so they never hide
    // one another; their list order decides. Culling is off, which shows both sides of sprites and
    // trails.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    batch_.Begin(pass.viewProjection);
    const std::vector<GlMeshBatches::Run>& runs = meshes_->runs();
    size_t blendedMesh = firstBlendedRun;
    for (const RenderList::Item& item : pass.blended) {
        switch (item.kind) {
            case RenderList::Item::Kind::Mesh:
                // Each item with a mesh is paired with the next blended run. One without a mesh
                // leaves the index alone, while one whose material cannot be used still moves it
                // on, so later items keep their own runs.
                if (!item.mesh) break;
                // Quads gathered so far lie behind this mesh in the order and must reach the
                // target first.
                batch_.Flush();
                programs_->Forget();  // the batch had its own program bound
                if (blendedMesh < runs.size() && programs_->UseMaterial(item.material, true, false))
                    meshes_->Draw(runs[blendedMesh], false);
                ++blendedMesh;
                break;
            case RenderList::Item::Kind::Sprite: effects_->DrawSprite(item); break;
            case RenderList::Item::Kind::Particles: effects_->DrawParticles(item, *pass.camera); break;
            case RenderList::Item::Kind::Trail: effects_->DrawTrail(item, *pass.camera); break;
        }
    }
    batch_.Flush();
}

}  // namespace engine
