/*
 * Sizes a render target and releases its device data when the size changes.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture("", std::max(width, 1), std::max(height, 1), false), depth_(depthBits) {}

void RenderTexture::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compared after clamping, so asking for 0 x 0 on a 1 x 1 target keeps its device data.
    if (width == this->width() && height == this->height()) return;
    Resize(width, height);
    deviceData.reset();
}

}  // namespace engine
