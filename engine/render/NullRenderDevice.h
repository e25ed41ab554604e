#pragma once
// The headless device: draws nothing, but keeps the clear colour of the last
// frame (its "picture" for screen captures) and counts what would have been drawn.
#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderDevice : public RenderDevice {
public:
    struct Stats {
        int passes = 0;
        int renderTexturePasses = 0;
        int meshes = 0;
        int sprites = 0;
        int particleSystems = 0;
        int particles = 0;
        int trails = 0;
        int lights = 0;
        int64_t triangles = 0;
    };

    const char* Name() const override { return "null"; }
    void BeginFrame(int width, int height) override;
    void DrawScene(World& world, const RenderList& list) override;
    void EndFrame() override;
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;

    const Stats& lastFrame() const { return last_; }
    Color clearColor() const { return clearColor_; }
    int64_t frameCount() const { return frames_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    Stats current_;
    Stats last_;
    Color clearColor_ = Color::Black();
    Color pending_ = Color::Black();
    int64_t frames_ = 0;
    int width_ = 0, height_ = 0;
    int pendingWidth_ = 0, pendingHeight_ = 0;
};

}  // namespace engine
