#pragma once
// The engine's rendering: which cameras, lights and renderers are live, the
// texture and sprite caches, the screen effect switches, the particle and
// trail simulation after LateUpdate, and the frame handed to the render device
// (NullRenderDevice unless a backend installs its own).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/PostProcessSettings.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderList.h"

namespace engine {

class Camera;
class Light;
class ParticleSystem;
class Renderer;
class Sprite;
class Texture;
class TrailRenderer;

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    int Order() const override { return 800; }
    void AfterLateUpdate() override;  // particles and trails follow this frame's moves
    void Render() override;

    RenderDevice& device() { return *device_; }
    void SetDevice(std::unique_ptr<RenderDevice> device);

    // Every frame is drawn unless drawing on request: then a frame is built and
    // handed to the device only when something will look at it (a capture asked
    // for this frame, RequestFrame, DrawNow). A headless run that no one watches
    // pays nothing for drawing.
    void SetDrawOnRequest(bool on) { drawOnRequest_ = on; }
    bool DrawsOnRequest() const { return drawOnRequest_; }
    // The next Render draws, even on request.
    void RequestFrame() { frameRequested_ = true; }
    // Builds the frame from the world as it stands and hands it over at once.
    void DrawNow();
    // Whether the device holds a picture of the latest frame (drawn by this
    // frame's Render, or by DrawNow since).
    bool LatestFrameDrawn() const;

    std::shared_ptr<Texture> LoadTexture(const std::string& path);
    std::shared_ptr<Sprite> LoadSprite(const std::string& path);

    PostProcessSettings postProcess;
    Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};

    // Registration by the components as they are enabled and disabled.
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(Renderer* r);
    void Remove(Renderer* r);
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<Light*>& Lights() const { return lights_; }
    const std::vector<Renderer*>& Renderers() const {
        if (rendererHoles_ > 0) CompactRenderers();
        return renderers_;
    }
    // Changes whenever a renderer is added or removed, so a device may keep lists made from them.
    uint64_t RenderersVersion() const { return renderersVersion_; }

    // The frame last handed to the device.
    const RenderList& LastFrame() const { return list_; }
    // Seeds of automatically seeded particle systems: a fixed sequence per engine.
    uint32_t NextParticleSeed();

private:
    std::unique_ptr<RenderDevice> device_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    void CompactRenderers() const;
    // In the order they were enabled; one leaving makes a hole, closed before
    // anyone reads the list, so that turning off a whole floor stays linear.
    mutable std::vector<Renderer*> renderers_;
    mutable size_t rendererHoles_ = 0;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
    RenderList list_;
    bool drawOnRequest_ = false;
    bool frameRequested_ = false;
    int64_t drawnAt_ = -1;  // the frame count of the last drawing
    uint64_t seedCounter_ = 0;
    uint64_t renderersVersion_ = 0;
};

}  // namespace engine
