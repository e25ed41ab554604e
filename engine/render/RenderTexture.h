#pragma once
// A picture a camera draws into (a 3D model behind a menu); the UI shows it
// like any texture. The render device keeps the GPU target in deviceData.
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    // Sizes below 1 become 1.
    RenderTexture(int width, int height, int depthBits = 24);
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24) {
        return std::make_shared<RenderTexture>(width, height, depthBits);
    }

    bool IsRenderTexture() const override { return true; }
    int depth() const { return depth_; }
    // A new size drops the device's target; it is made again at the next draw.
    void SetSize(int width, int height);
    // How many frames have drawn into it.
    uint64_t frameCount = 0;

private:
    int depth_;
};

}  // namespace engine
